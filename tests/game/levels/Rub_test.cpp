#include "levels/Rub.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "LevelTestSupport.h"
#include "audio/AudioEngine.h"
#include "base/Ref.h"
#include "base/Settings.h"
#include "framework/Music.h"
#include "scene/Node.h"
#include "support/HeadlessDirector.h"

namespace {

using levels_test::timesPlayed;

const char* const kRubSound = "sounds/maksrub.mp3";

// A tool, a target it can be over or away from, and two layers, under one root; the effects
// switched on so that the rub's sound is recorded.
class RubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    levels_test::addGameSearchPaths();
    bw::Settings::instance().setBool("effectState", true);
    bw::AudioEngine::instance().useDevice(false);
    bw::AudioEngine::instance().stopAllEffects();
    bw::AudioEngine::instance().clearRequests();
    music_ = std::make_unique<Music>();
    rub_ = Rub{music_.get(), kRubSound};
    for (bw::Node* node : {tool_, target_, fading_, growing_}) {
      node->setContentSize({20, 20});
      root_->addChild(node);
    }
    target_->setPosition({100, 100});
    overTarget();
  }

  void overTarget() { tool_->setPosition({105, 105}); }
  void awayFromTarget() { tool_->setPosition({300, 300}); }
  // `times` strokes over the target; answers the last one's result.
  Rub::Stroke strokes(int times, bw::Node* fading, bw::Node* growing) {
    Rub::Stroke last = Rub::Stroke::Missed;
    for (int i = 0; i < times; ++i) last = rub_.stroke(tool_, target_, fading, growing);
    return last;
  }

  bw::test::HeadlessDirector director_;
  std::unique_ptr<Music> music_;
  Rub rub_;
  bw::RefPtr<bw::Node> root_{bw::Node::create()};
  bw::Node* tool_ = bw::Node::create();
  bw::Node* target_ = bw::Node::create();
  bw::Node* fading_ = bw::Node::create();
  bw::Node* growing_ = bw::Node::create();
};

TEST_F(RubTest, ALayerIsDoneAtItsThresholdAndNotOneMoveBefore) {
  struct Case {
    const char* what;
    bool fades;           // the rub has a fading layer
    bool grows;           // the rub has a growing layer
    uint8_t fadingStart;  // the layers' opacity before the stroke
    uint8_t growingStart;
    Rub::Stroke expected;
  };
  const Case cases[] = {
      {"growing only, one short of full", false, true, 0, 239, Rub::Stroke::Rubbed},
      {"growing only, full", false, true, 0, 240, Rub::Stroke::Done},
      {"fading only, at the last step", true, false, 21, 0, Rub::Stroke::Rubbed},
      {"fading only, gone", true, false, 20, 0, Rub::Stroke::Done},
      // With a fading layer only it decides: the growing one may pass full.
      {"both, growing past full", true, true, 100, 250, Rub::Stroke::Rubbed},
      {"both, fading gone", true, true, 20, 100, Rub::Stroke::Done},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rub_.reset();
    fading_->setOpacity(c.fadingStart);
    growing_->setOpacity(c.growingStart);
    EXPECT_EQ(strokes(1, c.fades ? fading_ : nullptr, c.grows ? growing_ : nullptr), c.expected);
    const int step = c.expected == Rub::Stroke::Rubbed ? 1 : 0;
    EXPECT_EQ(rub_.moves(), step);
    EXPECT_EQ(fading_->getOpacity(), c.fadingStart - (c.fades ? step : 0));
    EXPECT_EQ(growing_->getOpacity(), c.growingStart + (c.grows ? step : 0));
  }
}

TEST_F(RubTest, BothLayersStepTogetherUntilTheFadingOneIsGone) {
  fading_->setOpacity(255);
  growing_->setOpacity(0);
  EXPECT_EQ(strokes(100, fading_, growing_), Rub::Stroke::Rubbed);
  EXPECT_EQ(fading_->getOpacity(), 155);
  EXPECT_EQ(growing_->getOpacity(), 100);
  // From 255 down to 20 one step a move; the move after that finds the rub done.
  EXPECT_EQ(strokes(135, fading_, growing_), Rub::Stroke::Rubbed);
  EXPECT_EQ(fading_->getOpacity(), 20);
  EXPECT_EQ(growing_->getOpacity(), 235);
  EXPECT_EQ(strokes(1, fading_, growing_), Rub::Stroke::Done);
  EXPECT_EQ(rub_.moves(), 235);
  EXPECT_EQ(fading_->getOpacity(), 20);
  EXPECT_EQ(growing_->getOpacity(), 235);
}

TEST_F(RubTest, AToolAwayFromTheTargetMissesAndNothingCounts) {
  fading_->setOpacity(255);
  growing_->setOpacity(0);
  awayFromTarget();
  EXPECT_EQ(strokes(50, fading_, growing_), Rub::Stroke::Missed);
  EXPECT_EQ(rub_.moves(), 0);
  EXPECT_EQ(fading_->getOpacity(), 255);
  EXPECT_EQ(growing_->getOpacity(), 0);
  EXPECT_EQ(timesPlayed(kRubSound), 0);
  // Even a rub that is done misses while the tool is away.
  fading_->setOpacity(0);
  EXPECT_EQ(strokes(1, fading_, growing_), Rub::Stroke::Missed);
}

TEST_F(RubTest, TheSoundPlaysOnEveryFortiethCountedMove) {
  growing_->setOpacity(0);
  strokes(39, nullptr, growing_);
  EXPECT_EQ(timesPlayed(kRubSound), 0);
  // Misses in between are not counted.
  awayFromTarget();
  strokes(10, nullptr, growing_);
  overTarget();
  strokes(1, nullptr, growing_);
  EXPECT_EQ(timesPlayed(kRubSound), 1);
  strokes(39, nullptr, growing_);
  EXPECT_EQ(timesPlayed(kRubSound), 1);
  strokes(1, nullptr, growing_);
  EXPECT_EQ(timesPlayed(kRubSound), 2);
  EXPECT_EQ(rub_.moves(), 80);
}

TEST_F(RubTest, AResetStartsTheCountAndTheSoundAfresh) {
  fading_->setOpacity(255);
  strokes(30, fading_, nullptr);
  rub_.reset();
  EXPECT_EQ(rub_.moves(), 0);
  EXPECT_EQ(fading_->getOpacity(), 225);  // the layers keep what the rub did
  strokes(39, fading_, nullptr);
  EXPECT_EQ(timesPlayed(kRubSound), 0);
  strokes(1, fading_, nullptr);
  EXPECT_EQ(timesPlayed(kRubSound), 1);
}

TEST_F(RubTest, AStrokeTheLevelFoundOverTheTargetCountsWithoutAsking) {
  awayFromTarget();
  growing_->setOpacity(0);
  EXPECT_EQ(rub_.strokeOver(nullptr, growing_), Rub::Stroke::Rubbed);
  EXPECT_EQ(growing_->getOpacity(), 1);
  EXPECT_EQ(rub_.moves(), 1);
}

TEST_F(RubTest, ARubWithoutAPlayerStillCountsInSilence) {
  Rub silent;
  growing_->setOpacity(0);
  bw::AudioEngine::instance().clearRequests();
  for (int i = 0; i < 40; ++i) silent.stroke(tool_, target_, nullptr, growing_);
  EXPECT_EQ(silent.moves(), 40);
  EXPECT_TRUE(bw::AudioEngine::instance().requests().empty());
}

}  // namespace
