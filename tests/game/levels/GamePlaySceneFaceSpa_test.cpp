#include <gtest/gtest.h>

#include <string>

#include "LevelTestSupport.h"
#include "levels/GamePlaySceneFaceSpa.h"
#include "services/LevelUp.h"

namespace {

using levels_test::boxesMeet;
using levels_test::screenCentre;
using levels_test::timesPlayed;

constexpr double kIntroSeconds = 7;
const bw::Vec2 kMaskBrushHome{165.53f, 107.44f};

class FaceSpaTest : public levels_test::LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    level_ = run<GamePlaySceneFaceSpa>(GamePlaySceneFaceSpa::createScene());
    ASSERT_NE(level_, nullptr);
    enteredAt_ = director_.director().getGameTime();
    director_.seconds(kIntroSeconds + 0.1);
  }

  void waitUntil(double sinceEntered) {
    director_.seconds(enteredAt_ + sinceEntered - director_.director().getGameTime());
  }

  bw::Node* node(const std::string& name) { return level_->findDescendantByName(name); }
  int opacity(const std::string& layer) { return node(layer)->getOpacity(); }
  bool heard(const char* file) { return timesPlayed(file) > 0; }
  bw::Vec2 face() { return screenCentre(node("Dummy")); }
  void tapTool(int k) { director_.tap(screenCentre(node("Item" + std::to_string(k)))); }

  // Picks a tool up and strokes its face, one move a frame, without letting go.
  void grabAndRub(int k, int moves) {
    director_.touchDown(0, screenCentre(node("Item" + std::to_string(k))));
    rub(moves);
  }
  void rub(int moves) { levels_test::strokeAcross(director_, face(), moves); }
  void letGo() {
    director_.touchUp(0, face());
    director_.seconds(1.5);
  }

  // Plays the steps in order up to the one named.
  void firstMask() {
    grabAndRub(1, 241);
    letGo();
  }
  void shower() {
    tapTool(2);
    director_.seconds(4.6);
  }
  void towel() {
    grabAndRub(3, 236);
    letGo();
  }
  void secondMaskAndShower() {
    grabAndRub(4, 241);
    letGo();
    tapTool(2);
    director_.seconds(4.6);
  }
  void secondTowel() {
    grabAndRub(3, 236);
    director_.touchUp(0, face());
    director_.seconds(5.5);
  }
  void upToTheSecondTools() {
    firstMask();
    shower();
    towel();
    secondMaskAndShower();
    secondTowel();
  }

  GamePlaySceneFaceSpa* level_ = nullptr;
  double enteredAt_ = 0;
};

TEST_F(FaceSpaTest, TheLayersStartAsTheSpaNeedsThem) {
  EXPECT_TRUE(node("SpaItem1")->isVisible());
  for (const char* layer : {"SpaItem2", "SpaItem3", "SpaItem4"}) {
    EXPECT_TRUE(node(layer)->isVisible()) << layer;
    EXPECT_EQ(opacity(layer), 0) << layer;
  }
  EXPECT_FALSE(node("SpaItem5")->isVisible());
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(node("Hair" + std::to_string(k))->isVisible()) << k;
}

TEST_F(FaceSpaTest, TheGirlTakesABreathEveryThreeSeconds) {
  bw::Node* body = level_->findDescendantByName("BodyCenter");
  for (int breath : {3, 4, 5}) {
    const double start = 0.5 + 3.0 * breath;
    waitUntil(start + 0.8);  // the middle of the breath
    EXPECT_GT(body->getScaleY(), 1.015f) << breath;
    waitUntil(start + 2.5);  // between two breaths
    EXPECT_FLOAT_EQ(body->getScaleY(), 1.0f) << breath;
  }
}

TEST_F(FaceSpaTest, EachMaskGoesOnAtItsThresholdAndNotOneMoveEarlier) {
  struct Case {
    const char* layer;
    int tool;
    const char* doneSound;
  };
  for (const Case& c : {Case{"SpaItem2", 1, "sounds/first-maskapply.mp3"},
                        Case{"SpaItem3", 4, "sounds/2nd-mask-apply.mp3"}}) {
    if (c.tool == 4) {
      shower();
      towel();
    }
    grabAndRub(c.tool, 240);
    EXPECT_EQ(opacity(c.layer), 240) << c.layer;
    EXPECT_EQ(level_->rubCount(c.tool), 240) << c.layer;
    EXPECT_EQ(timesPlayed("sounds/maksrub.mp3"), 6) << c.layer;  // every 40th stroke
    rub(1);
    EXPECT_EQ(opacity(c.layer), 255) << c.layer;
    EXPECT_EQ(level_->rubCount(c.tool), 0) << c.layer;
    rub(5);  // the tool is no longer held
    EXPECT_EQ(level_->rubCount(c.tool), 0) << c.layer;
    letGo();
    EXPECT_TRUE(heard(c.doneSound)) << c.layer;
    bw::AudioEngine::instance().clearRequests();
  }
}

TEST_F(FaceSpaTest, OnlyMovesOverTheFaceCount) {
  director_.touchDown(0, screenCentre(node("Item1")));
  const bw::Vec2 away{face().x + 350, face().y - 150};
  levels_test::strokeAcross(director_, away, 30);
  EXPECT_EQ(level_->rubCount(1), 0);
  // One move onto the face is one stroke; the finger held still there counts nothing more.
  director_.touchMove(0, face());
  ASSERT_TRUE(boxesMeet(node("Item1"), node("Dummy")));
  director_.frames(30);
  EXPECT_EQ(level_->rubCount(1), 1);
  EXPECT_EQ(opacity("SpaItem2"), 1);
  rub(3);
  EXPECT_EQ(level_->rubCount(1), 4);
  EXPECT_EQ(opacity("SpaItem2"), 4);
}

TEST_F(FaceSpaTest, ABrushLetGoFliesHomeAndKeepsItsProgress) {
  grabAndRub(1, 100);
  director_.touchUp(0, face());
  director_.seconds(0.4);
  EXPECT_EQ(node("Item1")->getPosition(), kMaskBrushHome);
  EXPECT_EQ(opacity("SpaItem2"), 100);
  grabAndRub(1, 141);
  EXPECT_EQ(opacity("SpaItem2"), 255);
}

TEST_F(FaceSpaTest, ToolsTappedBeforeTheirTurnDoNothing) {
  for (int k : {2, 5, 6, 7, 8}) tapTool(k);
  director_.touchDown(0, screenCentre(node("Item3")));
  rub(20);
  director_.touchUp(0, face());
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 0);
  EXPECT_EQ(opacity("SpaItem4"), 0);
  EXPECT_TRUE(node("Item2")->isVisible());

  firstMask();
  tapTool(2);  // the shower's turn: tapping it again while it runs does nothing more
  director_.seconds(1);
  tapTool(2);
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 2);  // the brush and the shower
  EXPECT_EQ(timesPlayed("sounds/showerapply.mp3"), 1);
}

TEST_F(FaceSpaTest, TheShowerWetsTheFaceAndTheTowelTakes236Strokes) {
  firstMask();
  shower();
  EXPECT_EQ(opacity("SpaItem2"), 0);
  EXPECT_EQ(opacity("SpaItem4"), 255);
  EXPECT_EQ(opacity("SpaItem1"), 150);  // the mask took some of the spots with it
  EXPECT_TRUE(heard("sounds/showerEnd.mp3"));
  grabAndRub(3, 235);
  EXPECT_EQ(opacity("SpaItem4"), 20);
  rub(1);
  EXPECT_EQ(opacity("SpaItem4"), 0);
  EXPECT_EQ(level_->rubCount(3), 0);
}

TEST_F(FaceSpaTest, TheSecondShowerAndTowelPassComeWithoutTheSelectionSound) {
  firstMask();
  shower();
  towel();
  grabAndRub(4, 241);
  letGo();
  bw::AudioEngine::instance().clearRequests();
  tapTool(2);
  EXPECT_FALSE(heard("sounds/selection.mp3"));
  director_.seconds(4.6);
  EXPECT_EQ(opacity("SpaItem3"), 0);
  EXPECT_EQ(opacity("SpaItem4"), 255);
  EXPECT_EQ(opacity("SpaItem1"), 70);  // fewer spots again, never more
  grabAndRub(3, 236);
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 0);
  EXPECT_EQ(opacity("SpaItem4"), 0);
  EXPECT_EQ(level_->secondTowelCount(), 0);
}

TEST_F(FaceSpaTest, TheTweezersPluckEveryStrayHairAndTheCucumbersEndTheLevel) {
  upToTheSecondTools();
  tapTool(5);
  director_.seconds(3.9);
  EXPECT_EQ(opacity("SpaItem1"), 0);  // the lotion cleared the spots
  tapTool(6);
  director_.seconds(4.1);
  tapTool(7);
  director_.seconds(1.9);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(node("Hair" + std::to_string(k))->isVisible(), k > 4) << k;
  }
  director_.seconds(1.4);
  for (int k = 1; k <= 8; ++k) EXPECT_FALSE(node("Hair" + std::to_string(k))->isVisible()) << k;
  director_.seconds(1);

  tapTool(8);
  director_.seconds(0.9);
  EXPECT_FALSE(node("SpaItem5")->isVisible());
  director_.seconds(0.2);
  EXPECT_TRUE(node("SpaItem5")->isVisible());
  EXPECT_TRUE(node("SpaItem6")->isVisible());
  director_.seconds(2);
  EXPECT_FALSE(node("SpaItem5")->isVisible());
  EXPECT_FALSE(node("SpaItem6")->isVisible());
  director_.seconds(5.1);
  bool boardWithFour = false;
  for (bw::Node* child : level_->getChildren()) {
    if (auto* board = dynamic_cast<LevelUp*>(child)) boardWithFour |= board->getLevelNumber() == 4;
  }
  EXPECT_TRUE(boardWithFour);
}

}  // namespace
