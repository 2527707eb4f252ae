#include <gtest/gtest.h>

#include <string>

#include "LevelTestSupport.h"
#include "levels/GamePlaySceneHairStyling.h"
#include "levels/GamePlaySceneMakeUp.h"
#include "particle/ParticleSystem.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"

namespace {

using levels_test::near;
using levels_test::nodeAt;
using levels_test::screenCentre;
using levels_test::timesPlayed;

// The category buttons come in 5 s after the entry and answer 2 s later.
constexpr double kIntroSeconds = 7.0;
constexpr double kFlightSeconds = 0.7;

class MakeUpTest : public levels_test::LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    level_ = run<GamePlaySceneMakeUp>(GamePlaySceneMakeUp::createScene());
    ASSERT_NE(level_, nullptr);
  }

  bw::Node* face() { return nodeAt(level_, {"Girl", "Main", "BodyCenter", "FaceBone"}); }
  bw::Node* eye() { return nodeAt(face(), {"lenBone", "len"}); }
  bw::Sprite* facePart(const char* name) {
    return dynamic_cast<bw::Sprite*>(name == std::string("len") ? eye()
                                                                : face()->getChildByName(name));
  }
  bw::Node* panel() { return level_->findDescendantByName("grid"); }
  bw::Vec2 button(int category) {
    return screenCentre(level_->findDescendantByName("btn" + std::to_string(category + 1)));
  }
  bw::Vec2 slot(int category, int page, int slot) {
    return screenCentre(level_->grid().item(category, page, slot));
  }
  bw::Vec2 nextPage() { return screenCentre(level_->findDescendantByName("girdbtn1")); }
  bw::Vec2 previousPage() { return screenCentre(level_->findDescendantByName("girdbtn2")); }

  void afterIntro() { director_.seconds(kIntroSeconds + 0.1); }

  bool shows(bw::Sprite* sprite, const std::string& picture) {
    return sprite->isVisible() &&
           sprite->getTexture() == bw::TextureCache::instance().addImage(picture);
  }

  GamePlaySceneMakeUp* level_ = nullptr;
};

TEST_F(MakeUpTest, TheCategoriesAnswerOnlyOnceTheIntroHasEnded) {
  // One of her eight expressions while the level was built, then the intro's own line.
  int expressions = 0;
  for (int i = 0; i < 8; ++i)
    expressions += timesPlayed("sounds/expressions/" + std::to_string(i) + ".mp3");
  EXPECT_EQ(expressions, 1);
  EXPECT_EQ(timesPlayed("sounds/MakeUpstart.mp3"), 1);
  EXPECT_FALSE(panel()->isVisible());

  for (double at : {1.0, 5.5, 6.8}) {  // four taps take four frames
    director_.seconds(at - director_.director().getGameTime());
    for (int category = 0; category < GamePlaySceneMakeUp::kCategoryCount; ++category) {
      director_.tap(button(category));
    }
    EXPECT_FALSE(panel()->isVisible()) << at;
    EXPECT_FALSE(level_->grid().isOpen()) << at;
  }
  EXPECT_EQ(timesPlayed("selection.mp3"), 0);
  // By now the buttons have come in to their places on the right.
  EXPECT_GT(button(0).x, 800);
  EXPECT_LT(button(0).x, 960);

  director_.seconds(0.2);
  director_.tap(button(2));
  EXPECT_TRUE(panel()->isVisible());
  EXPECT_TRUE(level_->grid().isOpen());
  EXPECT_EQ(level_->grid().currentCategory(), 2);
  EXPECT_EQ(timesPlayed("selection.mp3"), 1);
}

TEST_F(MakeUpTest, SheBreathesEveryThreeSeconds) {
  bw::Node* body = nodeAt(level_, {"Girl", "Main", "BodyCenter"});
  // Each breath starts 0.5 s into its 3 s and is deepest 50 frames (60 a second) later.
  const double deepest = 0.5 + 50.0 / 60.0;
  for (int breath = 0; breath < 3; ++breath) {
    director_.seconds(breath * 3.0 + deepest - director_.director().getGameTime());
    EXPECT_GT(body->getScaleY(), 1.015f) << breath;
    director_.seconds(1.5);
    EXPECT_NEAR(body->getScaleY(), 1.0f, 0.002f) << breath;
  }
}

TEST_F(MakeUpTest, AChosenItemLandsOnItsPartOfTheFaceAndClosesTheGrid) {
  struct Case {
    int category;
    int page, slot;
    const char* part;
    const char* picture;
    const char* sound;
  };
  const Case cases[] = {
      {0, 0, 1, "lip1", "MakeUp/AppledItem1/2.png", "sounds/MakeUp/1.mp3"},
      {1, 1, 0, "len", "MakeUp/AppledItem2/4.png", "sounds/MakeUp/2.mp3"},
      {2, 2, 2, "MakeUpItem3", "MakeUp/AppledItem3/9.png", "sounds/MakeUp/3.mp3"},
      {3, 3, 2, "MakeUpItem4", "MakeUp/AppledItem4/12.png", "sounds/MakeUp/4.mp3"},
  };
  afterIntro();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    bw::Sprite* part = facePart(c.part);
    ASSERT_NE(part, nullptr);
    const bw::Vec2 laidOut = part->getPosition();
    const bw::Size size = part->getContentSize();

    director_.tap(button(c.category));
    while (level_->grid().currentPage() != c.page) director_.tap(nextPage());
    director_.tap(slot(c.category, c.page, c.slot));
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(level_->grid().isOpen());
    EXPECT_TRUE(level_->explosionBurst()->isActive());
    EXPECT_FALSE(shows(part, c.picture));  // still on its way
    EXPECT_EQ(timesPlayed(c.sound), 0);

    director_.seconds(kFlightSeconds + 0.1);
    EXPECT_TRUE(shows(part, c.picture));
    EXPECT_EQ(timesPlayed(c.sound), 1);
    // Drawn for the part's own place and size, so it sits where the part was laid out.
    EXPECT_EQ(part->getPosition(), laidOut);
    EXPECT_EQ(part->getContentSize(), size);
  }
  // The grid is closed: where the last item was, a tap chooses nothing.
  bw::AudioEngine::instance().clearRequests();
  director_.tap(slot(3, 3, 0));
  director_.seconds(kFlightSeconds + 0.1);
  EXPECT_EQ(timesPlayed("sounds/MakeUp/4.mp3"), 0);
  EXPECT_TRUE(shows(facePart("MakeUpItem4"), "MakeUp/AppledItem4/12.png"));
}

TEST_F(MakeUpTest, PageButtonsWrapKeepTheirPageAcrossCategoriesAndLeaveNoSparkleOrEyeBehind) {
  afterIntro();
  const bw::Vec2 eyeRest = eye()->getPosition();
  director_.tap(button(0));

  director_.tap(previousPage());
  EXPECT_EQ(level_->grid().currentPage(), 3);  // back from the first page: the last
  EXPECT_TRUE(level_->grid().item(0, 3, 0)->isVisible());
  EXPECT_FALSE(level_->grid().item(0, 0, 0)->isVisible());
  // Not claimed by the level, yet the eye and the sparkle end with the finger.
  EXPECT_TRUE(near(eye()->getPosition(), eyeRest));
  EXPECT_FALSE(level_->touchSparkle()->isActive());

  director_.tap(nextPage());
  EXPECT_EQ(level_->grid().currentPage(), 0);  // on from the last page: the first
  for (int expected : {1, 2, 3}) {
    director_.tap(nextPage());
    EXPECT_EQ(level_->grid().currentPage(), expected);
  }

  // Another category opens on the same page; its tap is not claimed either.
  director_.tap(button(3));
  EXPECT_EQ(level_->grid().currentCategory(), 3);
  EXPECT_EQ(level_->grid().currentPage(), 3);
  EXPECT_TRUE(level_->grid().item(3, 3, 2)->isVisible());
  EXPECT_FALSE(level_->grid().item(0, 3, 2)->isVisible());
  EXPECT_TRUE(near(eye()->getPosition(), eyeRest));
  EXPECT_FALSE(level_->touchSparkle()->isActive());

  // While the finger is down on a category button, the eye looks at it and the sparkle runs.
  director_.touchDown(0, button(1));
  EXPECT_FALSE(near(eye()->getPosition(), eyeRest));
  EXPECT_TRUE(level_->touchSparkle()->isActive());
  director_.touchUp(0, button(1));
  EXPECT_TRUE(near(eye()->getPosition(), eyeRest));
}

TEST_F(MakeUpTest, ANewEyeStillFollowsTheFinger) {
  afterIntro();
  const bw::Vec2 rest = eye()->getPosition();
  director_.tap(button(1));
  director_.tap(slot(1, 0, 2));
  director_.seconds(kFlightSeconds + 0.1);
  ASSERT_TRUE(shows(facePart("len"), "MakeUp/AppledItem2/3.png"));
  EXPECT_EQ(eye()->getPosition(), rest);

  // Towards the finger on the far left and the far right, and back when it lifts.
  director_.touchDown(0, {20, 320});
  const bw::Vec2 left = eye()->getPosition();
  EXPECT_LT(left.x, rest.x - 1);
  director_.touchMove(0, {900, 320});
  const bw::Vec2 right = eye()->getPosition();
  EXPECT_GT(right.x, rest.x + 1);
  director_.touchUp(0, {900, 320});
  EXPECT_TRUE(near(eye()->getPosition(), rest));
  EXPECT_TRUE(shows(facePart("len"), "MakeUp/AppledItem2/3.png"));
}

TEST_F(MakeUpTest, TheNextButtonLeadsToTheHairStylingLevel) {
  director_.seconds(3.5);  // during the intro, once the exit overlay has opened the gate
  director_.tap(screenCentre(level_->forwardButton()));
  director_.seconds(1.0);
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneHairStyling>());
}

}  // namespace
