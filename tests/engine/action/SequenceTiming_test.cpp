/*
 * Runs actions on nodes under a live root and checks the exact frame in which each step takes
 * effect. FrameTest advances the director and the frame number together, and calls made by mark
 * push that number into a Hits vector. Two tables cover when calls run and how timed actions
 * change a property. The other tests cover work started in the middle of a frame, zero-length
 * steps, eased time and nodes that remove themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "action/ActionManager.h"
#include "action/Actions.h"
#include "action/Ease.h"
#include "action/Scheduler.h"

namespace bw {
namespace {

using test::FrameTest;
using Hits = std::vector<int>;

class SequenceTiming : public FrameTest {};

// One row of the call table. The build function is handed a maker of calls because the vector the
// calls write to exists only once the row runs.
struct TimingCase {
  const char* name;
  // Builds the action; `call` makes a call that notes its frame.
  std::function<Action*(const std::function<CallFunc*()>& call)> build;
  int frames;
  Hits expected;
  bool stillRunning;
};

TEST_F(SequenceTiming, CallsLandOnTheirFrames) {
  const std::vector<TimingCase> cases = {
      {"a 5 s delay then a call",
       [](auto call) {
         return Sequence::create({DelayTime::create(5), call()});
       },
       200,
       {150},
       false},
      {"zero-length delays put each call on its own frame",
       [](auto call) {
         // A zero-length delay still takes up a frame, so the calls run in frames 1, 2 and 3
         // rather than all in frame 1.
         return Sequence::create(
             {call(), DelayTime::create(0), call(), DelayTime::create(0), call()});
       },
       10,
       {1, 2, 3},
       false},
      {"delays in a row do not drift",
       [](auto call) {
         // The second delay starts from the end of the first, so the calls land on 30 and 60 with
         // no frame lost between steps.
         return Sequence::create({DelayTime::create(1), call(), DelayTime::create(1), call()});
       },
       100,
       {30, 60},
       false},
      {"0.6666 s ends on frame 20",
       [](auto call) {
         // 0.6666 s is 19.998 frames: frame 19 is too early and frame 20 is the first to pass it.
         return Sequence::create({DelayTime::create(0.6666f), call()});
       },
       40,
       {20},
       false},
      {"3.3333 s ends on frame 100",
       [](auto call) {
         return Sequence::create({DelayTime::create(3.3333f), call()});
       },
       120,
       {100},
       false},
      {"null steps are skipped",
       [](auto call) {
         return Sequence::create({nullptr, DelayTime::create(1), nullptr, call()});
       },
       40,
       {30},
       false},
      {"a nested sequence",
       [](auto call) {
         // The inner sequence ends at 2 s, and the call after it runs in that same frame, hence 60
         // twice.
         return Sequence::create(
             {DelayTime::create(1), Sequence::create({DelayTime::create(1), call()}), call()});
       },
       100,
       {60, 60},
       false},
      {"repeat forever restarts on the next frame",
       [](auto call) {
         // A lap takes 180 frames. Running to 545 shows that the third lap still ends on 540 and
         // that the action is not finished.
         return RepeatForever::create(Sequence::create({DelayTime::create(6), call()}));
       },
       545,
       {180, 360, 540},
       true},
      {"repeat three times",
       [](auto call) {
         return Repeat::create(Sequence::create({DelayTime::create(1), call()}), 3);
       },
       200,
       {30, 60, 90},
       false},
      {"repeat an instant step",
       [](auto call) { return Repeat::create(call(), 3); },
       10,
       {1, 2, 3},
       false},
      {"repeat zero times", [](auto call) { return Repeat::create(call(), 0); }, 10, {}, false},
      {"spawn steps its parts in the same frames",
       [](auto call) {
         // The parts share one clock: the bare call runs in frame 1, the half-second part ends in
         // 15 and the one-second part in 30.
         return Spawn::create({Sequence::create({DelayTime::create(1), call()}),
                               Sequence::create({DelayTime::create(0.5f), call()}), call()});
       },
       60,
       {1, 15, 30},
       false},
      {"an eased sequence runs its call when the eased time passes it",
       [](auto call) {
         // The sequence lasts 2 s with its call in the middle. Cubic in-out maps 0.5 to 0.5, so
         // the call stays on frame 30.
         return EaseCubicActionInOut::create(
             Sequence::create({DelayTime::create(1), call(), DelayTime::create(1)}));
       },
       90,
       {30},
       false},
  };
  for (const TimingCase& c : cases) {
    Director::instance().reset();
    Node* node = addChild();
    // Rows share the fixture, so the count must start again for their frame numbers to hold.
    frame_ = 0;
    Hits hits;
    node->runAction(c.build([&] { return mark(hits); }));
    runFrames(c.frames);
    EXPECT_EQ(hits, c.expected) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), c.stillRunning ? 1u : 0u) << c.name;
    // The repeat-forever row is still running here and its calls refer to hits, so the node must
    // go before hits leaves scope.
    node->removeFromParent();
  }
}

// Both the action's call and the timer run in frame 30. What they start gets no time from that
// frame: one-second work ends in 60, the repeating timer fires again in 90, and the zero-delay
// timer fires in 31.
TEST_F(SequenceTiming, WorkStartedDuringAFrameCountsFromTheNext) {
  Node* node = addChild();
  Hits actionFromAction, actionFromTimer, timerFromAction, onceFromAction;
  node->runAction(Sequence::create(
      {DelayTime::create(1), CallFunc::create([&] {
         node->runAction(Sequence::create({DelayTime::create(1), mark(actionFromAction)}));
         node->schedule([&](float) { timerFromAction.push_back(frame_); }, 1, "second");
         node->scheduleOnce([&](float) { onceFromAction.push_back(frame_); }, 0, "once");
       })}));
  node->scheduleOnce(
      [&](float) {
        node->runAction(Sequence::create({DelayTime::create(1), mark(actionFromTimer)}));
      },
      1, "first");
  runFrames(95);
  EXPECT_EQ(actionFromAction, (Hits{60}));
  EXPECT_EQ(actionFromTimer, (Hits{60}));
  EXPECT_EQ(timerFromAction, (Hits{60, 90}));
  EXPECT_EQ(onceFromAction, (Hits{31}));
}

// One row of the property table: the action, a reader that turns the property it changes into a
// float, and the values wanted halfway and at the end.
struct PropertyCase {
  const char* name;
  std::function<FiniteTimeAction*()> build;
  std::function<float(const Node*)> read;
  float atHalfTime;
  float atEnd;
};

TEST_F(SequenceTiming, TimedActionsMoveFromWhereTheTargetIsWhenTheyStart) {
  const std::vector<PropertyCase> cases = {
      {"move to", [] { return MoveTo::create(1, Vec2(110, 0)); },
       [](const Node* n) { return n->getPosition().x; }, 60, 110},
      {"move by", [] { return MoveBy::create(1, Vec2(0, -20)); },
       [](const Node* n) { return n->getPosition().y; }, 0, -10},
      {"scale to", [] { return ScaleTo::create(1, 3); },
       [](const Node* n) { return n->getScaleY(); }, 2, 3},
      {"rotate to", [] { return RotateTo::create(1, 270); },
       [](const Node* n) { return n->getRotation(); }, 140, 270},
      {"fade to", [] { return FadeTo::create(1, 55); },
       [](const Node* n) { return float(n->getOpacity()); }, 105, 55},
      {"fade out", [] { return FadeOut::create(1); },
       [](const Node* n) { return float(n->getOpacity()); }, 78, 0},
      {"fade in", [] { return FadeIn::create(1); },
       [](const Node* n) { return float(n->getOpacity()); }, 205, 255},
      {"tint to", [] { return TintTo::create(1, 0, 100, 0); },
       [](const Node* n) { return float(n->getColor().g); }, 150, 100},
  };
  for (const PropertyCase& c : cases) {
    Node* node = addChild();
    // The start differs from the (10, 10) set by the call, so a start read too early would show:
    // halfway to 110 is 60 from 10, but 55 from 0.
    node->setPosition(0, 0);
    // A call before the timed step puts the node where the step must start from.
    node->runAction(Sequence::create({CallFunc::create([node] {
                                        node->setPosition(10, 10);
                                        node->setScale(1);
                                        node->setRotation(10);
                                        node->setOpacity(155);
                                        node->setColor(Color3B{255, 200, 255});
                                      }),
                                      c.build()}));
    runFrames(16);  // frame 1 runs the call, frames 2..16 step the first half
    // The tolerance leaves room for rounding: fading out from 155 passes 77.5 at half time, where
    // the table has 78.
    EXPECT_NEAR(c.read(node), c.atHalfTime, 0.6f) << c.name;
    runFrames(15);
    EXPECT_FLOAT_EQ(c.read(node), c.atEnd) << c.name;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    node->removeFromParent();
  }
}

// Running an action changes nothing by itself, even with a duration of 0; the next frame applies
// it and ends it. An empty sequence must end in that frame too.
TEST_F(SequenceTiming, ZeroLengthStepsTakeEffectOnTheNextFrame) {
  Node* node = addChild();
  node->runAction(FadeOut::create(0));
  node->runAction(MoveTo::create(0, Vec2(5, 6)));
  node->runAction(Sequence::create({}));
  node->runAction(Sequence::create({Hide::create()}));
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_TRUE(node->isVisible());
  runFrames(1);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  node->runAction(Show::create());
  runFrames(1);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(SequenceTiming, AnEasedSequencePlacesItsStepsOnTheBentTime) {
  Node* node = addChild();
  Hits hits;
  // The ease bends the time of the whole two-second sequence, not of each move, so the call
  // between the moves falls where the curve reaches one half, in frame 30.
  node->runAction(EaseCubicActionInOut::create(Sequence::create(
      {MoveTo::create(1, Vec2(100, 0)), mark(hits), MoveTo::create(1, Vec2(100, 100))})));
  runFrames(15);  // a quarter of the time: eased to 1/16, so 1/8 of the first move
  EXPECT_NEAR(node->getPosition().x, 12.5f, 0.01f);
  EXPECT_TRUE(hits.empty());
  runFrames(30);  // three quarters: eased to 15/16, the first move done, 7/8 of the second
  EXPECT_EQ(hits, (Hits{30}));
  EXPECT_FLOAT_EQ(node->getPosition().x, 100);
  EXPECT_NEAR(node->getPosition().y, 87.5f, 0.01f);
  runFrames(15);
  EXPECT_EQ(node->getPosition(), Vec2(100, 100));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // The call must not run again while the second move goes on.
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(SequenceTiming, ABouncingScaleLoopReachesEachScaleOnTime) {
  // Wait t, scale to s1 over t, wait t, scale to s2 over t, all bounced, for ever.
  Node* node = addChild();
  node->runAction(RepeatForever::create(EaseBounceInOut::create(
      Sequence::create({DelayTime::create(0.5f), ScaleTo::create(0.5f, 1.2f),
                        DelayTime::create(0.5f), ScaleTo::create(0.5f, 0.8f)}))));
  // A lap is 2 s. After 30 frames the bounced time is exactly 0.5, the end of the first scaling;
  // after 60 it is 1, the end of the second.
  runFrames(30);
  EXPECT_FLOAT_EQ(node->getScale(), 1.2f);
  runFrames(30);
  EXPECT_FLOAT_EQ(node->getScale(), 0.8f);
  // The second lap must hit the same scales on time, though it starts from 0.8 and not from the
  // node's first scale.
  runFrames(30);
  EXPECT_FLOAT_EQ(node->getScale(), 1.2f);
  runFrames(30);
  EXPECT_FLOAT_EQ(node->getScale(), 0.8f);
}

TEST_F(SequenceTiming, BackOutOvershootsAndSettles) {
  Node* node = addChild();
  node->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
  runFrames(15);
  // The curve gives 1.0877 at half time, so the move must go past its end point and not be cut off
  // at 100.
  EXPECT_NEAR(node->getPosition().x, 108.77f, 0.01f);
  runFrames(15);
  EXPECT_FLOAT_EQ(node->getPosition().x, 100);
}

TEST_F(SequenceTiming, RemoveSelfTakesTheNodeAway) {
  bool destroyed = false;
  Node* node = test::TrackedNode::create(&destroyed);
  root_->addChild(node);
  Hits hits;
  node->runAction(Sequence::create({DelayTime::create(1), RemoveSelf::create(), mark(hits)}));
  runFrames(29);
  EXPECT_EQ(node->getParent(), root_);
  runFrames(1);
  // The flag shows that no reference to the node is left once the frame is over. The node pointer
  // must not be used from here on.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(root_->getChildrenCount(), 0u);
  EXPECT_TRUE(hits.empty());  // cleaned up: the rest of the sequence does not run

  // Without cleanup the node leaves the tree but its sequence goes on.
  Node* kept = addChild();
  // Leaving the tree gives up the parent's reference, so the test holds its own to be able to read
  // the node afterwards.
  kept->retain();
  kept->runAction(Sequence::create({RemoveSelf::create(false), mark(hits)}));
  runFrames(1);
  EXPECT_EQ(kept->getParent(), nullptr);
  // The count stood at 30, and both steps are instant, so the removal and the call share frame 31.
  EXPECT_EQ(hits, (Hits{31}));
  kept->release();
}

}  // namespace
}  // namespace bw
