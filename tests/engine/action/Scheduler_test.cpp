/*
 * Steps a Scheduler by hand, 1/30 s per update, and checks in which frames its callbacks run. The
 * callbacks push the current frame number into a vector, so an expected list reads as frame
 * numbers. A timer is looked up by its key together with its target pointer. After the plain
 * timing table come timers made, removed, replaced and paused while others run.
 */
#include "action/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A scheduler driven frame by frame; frame 1 is the first update after set-up.
class SchedulerTest : public ::testing::Test {
 protected:
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      // Raised before the update, so a callback run by the first update notes frame 1.
      ++frame_;
      scheduler_.update(kFrame);
    }
  }
  // The callback keeps references to the vectors, so they must outlive the last update that can
  // fire it.
  Scheduler::Callback note(std::vector<int>& frames, std::vector<float>* elapsed = nullptr) {
    return [this, &frames, elapsed](float dt) {
      frames.push_back(frame_);
      if (elapsed) elapsed->push_back(dt);
    };
  }

  Scheduler scheduler_;
  int frame_ = 0;
  int target_ = 0;  // any address will do
  int otherTarget_ = 0;
};

// An interval of 0 means each frame, and repeat counts the firings after the first. A delay stands
// in for the first interval: delay 1, interval 0.5 and repeat 2 fire in frames 30, 45 and 60.
TEST_F(SchedulerTest, TimersFireOnTheirFrames) {
  const struct {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expected;
  } cases[] = {
      {"every 6 s, no drift", 6, Scheduler::kRepeatForever, 0, 545, {180, 360, 540}},
      {"every frame", 0, Scheduler::kRepeatForever, 0, 3, {1, 2, 3}},
      {"every frame, two repeats", 0, 2, 0, 10, {1, 2, 3}},
      {"once after 5 s", 0, 0, 5, 200, {150}},
      {"after 1 s, then every half second twice", 0.5f, 2, 1, 100, {30, 45, 60}},
      {"every second, once repeated", 1, 1, 0, 100, {30, 60}},
  };
  for (const auto& c : cases) {
    Scheduler scheduler;
    std::vector<int> fired;
    int frame = 0;
    scheduler.schedule([&](float) { fired.push_back(frame); }, &target_, c.interval, c.repeat,
                       c.delay, false, "timer");
    for (frame = 1; frame <= c.frames; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(fired, c.expected) << c.name;
    // A timer with a finite repeat count must be gone after its last firing.
    EXPECT_EQ(scheduler.isScheduled("timer", &target_), c.repeat == Scheduler::kRepeatForever)
        << c.name;
  }
}

TEST_F(SchedulerTest, CallbacksGetTheTimeSinceTheirLastFiring) {
  std::vector<int> frames;
  std::vector<float> elapsed;
  scheduler_.schedule(note(frames, &elapsed), &target_, 0.5f, Scheduler::kRepeatForever, 1, false,
                      "t");
  runFrames(60);
  ASSERT_EQ(frames, (std::vector<int>{30, 45, 60}));
  // The first value covers the whole delay, 30 frames or 1 s; the later ones cover 15 frames each.
  EXPECT_NEAR(elapsed[0], 1.0f, 1e-4f);
  EXPECT_NEAR(elapsed[1], 0.5f, 1e-4f);
  EXPECT_NEAR(elapsed[2], 0.5f, 1e-4f);
}

// The maker fires in frame 30, so the new timers count from 31: the first fires in 31 and 32, the
// one-second timer in 60.
TEST_F(SchedulerTest, ATimerMadeInACallbackCountsFromTheNextFrame) {
  std::vector<int> everyFrame, everySecond;
  scheduler_.schedule(
      [&](float) {
        scheduler_.schedule(note(everyFrame), &target_, 0, Scheduler::kRepeatForever, 0, false,
                            "frame");
        scheduler_.schedule(note(everySecond), &target_, 1, Scheduler::kRepeatForever, 0, false,
                            "second");
      },
      &target_, 0, 0, 1, false, "maker");
  runFrames(61);
  ASSERT_GE(everyFrame.size(), 2u);
  EXPECT_EQ(everyFrame[0], 31);
  EXPECT_EQ(everyFrame[1], 32);
  EXPECT_EQ(everySecond, (std::vector<int>{60}));
}

TEST_F(SchedulerTest, UnschedulingFromACallbackIsSafe) {
  std::vector<int> self, victim, before;
  auto captured = std::make_shared<int>(5);
  std::weak_ptr<int> watch = captured;
  bool aliveDuringOwnCall = false;
  // Timers fire in the order they were scheduled here: "b", then "self", then "victim". In frame 2
  // "b" has therefore fired already, while "victim" must be skipped.
  scheduler_.schedule(note(before), &otherTarget_, 0, Scheduler::kRepeatForever, 0, false, "b");
  scheduler_.schedule(
      [&, captured](float) {
        self.push_back(frame_);
        if (frame_ == 2) {
          scheduler_.unschedule("self", &target_);
          scheduler_.unschedule("victim", &target_);
          scheduler_.unscheduleAllForTarget(&otherTarget_);  // already fired this frame
          aliveDuringOwnCall = !watch.expired() && *captured == 5;
        }
      },
      &target_, 0, Scheduler::kRepeatForever, 0, false, "self");
  // Now just the callback's own copy keeps the int alive, so watch shows when the callback is
  // destroyed.
  captured.reset();
  scheduler_.schedule(note(victim), &target_, 0, Scheduler::kRepeatForever, 0, false, "victim");
  runFrames(5);
  EXPECT_EQ(self, (std::vector<int>{1, 2}));
  EXPECT_EQ(victim, (std::vector<int>{1}));
  EXPECT_EQ(before, (std::vector<int>{1, 2}));
  EXPECT_TRUE(aliveDuringOwnCall);
  EXPECT_TRUE(watch.expired());  // released once the frame is over
  EXPECT_FALSE(scheduler_.isScheduled("self", &target_));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesIt) {
  std::vector<int> first, second;
  scheduler_.schedule(note(first), &target_, 0, Scheduler::kRepeatForever, 0, false, "k");
  runFrames(1);
  scheduler_.schedule(note(second), &target_, 1, Scheduler::kRepeatForever, 0, false, "k");
  runFrames(30);
  EXPECT_EQ(first, (std::vector<int>{1}));
  // The new timer starts its count after frame 1, so one second ends in frame 31.
  EXPECT_EQ(second, (std::vector<int>{31}));
}

TEST_F(SchedulerTest, PausedTimersDoNotCount) {
  std::vector<int> fired;
  scheduler_.schedule(note(fired), &target_, 1, Scheduler::kRepeatForever, 0, true, "k");
  runFrames(40);
  EXPECT_TRUE(fired.empty());
  scheduler_.resumeTarget(&target_);
  runFrames(20);
  scheduler_.pauseTarget(&target_);
  runFrames(20);
  scheduler_.resumeTarget(&target_);
  runFrames(10);
  // Counted frames are 41 to 60 and 81 to 90, which make the 30 frames of one second.
  EXPECT_EQ(fired, (std::vector<int>{90}));
  scheduler_.unscheduleAll();
  runFrames(60);
  EXPECT_EQ(fired, (std::vector<int>{90}));
}

}  // namespace
}  // namespace bw
