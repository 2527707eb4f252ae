/*
 * Drives the level map headless and checks which level each button starts, what a closed touch
 * gate blocks, and that the first choice stands once the map is leaving. start() or startOpen()
 * puts a map on a new scene and stores it in map_, which the button helpers read, so one of the
 * two must run first. Results are read from the map's own state, the log, the recorded effects and
 * the class of the scene being faded to.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "MenusTestSupport.h"
#include "framework/TouchOwner.h"
#include "levels/GamePlaySceneBreakFast.h"
#include "levels/GamePlaySceneCarWashing.h"
#include "levels/GamePlaySceneClassRoom.h"
#include "levels/GamePlaySceneDressUp.h"
#include "levels/GamePlaySceneFaceSpa.h"
#include "levels/GamePlaySceneFirstDate.h"
#include "levels/GamePlaySceneHairStyling.h"
#include "levels/GamePlaySceneHighSchool.h"
#include "levels/GamePlaySceneMakeUp.h"
#include "levels/GamePlayScenePickingItem.h"
#include "menus/GamePlaySceneSelection.h"
#include "menus/MainMenu.h"
#include "particle/ParticleSystem.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"
#include "ui/Menu.h"
#include "ui/MenuItemImage.h"
#include "ui/TouchWidget.h"

namespace {

using menus_test::effectCount;
using menus_test::goingTo;
using menus_test::worldCentre;

// The first test checks this against the item's real position; the later ones use it as the point
// to tap.
const bw::Vec2 kHomeItem{780, 60};

class LevelMapTest : public ::testing::Test {
 protected:
  // Without an argument, or with null, the standard map is created. map_ is a plain pointer into
  // the running scene, so after a Director reset it must be set again by a new start before a
  // helper is used.
  GamePlaySceneSelection* start(GamePlaySceneSelection* map = nullptr) {
    bw::Scene* scene = bw::Scene::create();
    map_ = map ? map : GamePlaySceneSelection::create();
    scene->addChild(map_);
    bw::Director::instance().runWithScene(scene);
    director_.frames(1);
    return map_;
  }
  // Started, and past the map's first 3 s, in which its exit overlay keeps the buttons shut.
  GamePlaySceneSelection* startOpen(GamePlaySceneSelection* map = nullptr) {
    start(map);
    director_.seconds(3);
    return map_;
  }
  // Numbers count from 1, as in the node names "btn1" to "btn10". A button the layout lacks gives
  // null.
  bw::Node* button(int number) const {
    return map_->getMapRoot()->getChildByName("btn" + std::to_string(number));
  }
  void tapButton(int number) { director_.tap(worldCentre(button(number))); }
  // Names the actual class of the layer, so that it can be compared with the names in the level
  // table.
  std::string runningLevel() const {
    bw::Layer* layer = menus_test::targetLayer();
    return layer ? typeid(*layer).name() : "";
  }

  // Members are built in this order and destroyed in reverse, so the fixture's log is there before
  // the director and outlives it.
  menus_test::MenusFixture fixture_;
  bw::test::HeadlessDirector director_;
  GamePlaySceneSelection* map_ = nullptr;
};

TEST_F(LevelMapTest, BuildsTheTownWithItsButtonsHandCarAndItems) {
  ASSERT_NE(start(), nullptr);
  EXPECT_EQ(map_->getSelectedLevel(), 0);
  EXPECT_FALSE(map_->isBusy());
  for (int n = 1; n <= GamePlaySceneSelection::kLevelCount; ++n) {
    auto* widget = dynamic_cast<bw::TouchWidget*>(button(n));
    ASSERT_NE(widget, nullptr) << n;
    EXPECT_TRUE(widget->isTouchEnabled()) << n;
  }
  ASSERT_NE(map_->getHomeItem(), nullptr);
  EXPECT_EQ(map_->getHomeItem()->getPosition(), kHomeItem);
  ASSERT_NE(map_->getSoundItem(), nullptr);
  EXPECT_EQ(map_->getSoundItem()->getPosition(), bw::Vec2(900, 60));
  ASSERT_NE(map_->getTouchBurst(), nullptr);
  EXPECT_FALSE(map_->getTouchBurst()->isActive());
  EXPECT_LT(map_->getTouchBurst()->getDuration(), 0.0f);  // endless once started
  ASSERT_NE(map_->getHandPointer(), nullptr);
  EXPECT_TRUE(map_->getHandPointer()->isVisible());

  // The car drives along the street, and the badges pop in after a second.
  bw::Node* car = map_->getMapRoot()->findDescendantByName("Car");
  bw::Node* badge = map_->getMapRoot()->findDescendantByName("Badge5");
  ASSERT_NE(car, nullptr);
  ASSERT_NE(badge, nullptr);
  const float carX = car->getPosition().x;
  EXPECT_LT(badge->getScale(), 0.1f);
  director_.seconds(2.5);
  EXPECT_GT(car->getPosition().x, carX + 100);
  EXPECT_NEAR(badge->getScale(), 1.0f, 0.05f);
}

// The button number counts from 1, while getSelectedLevel() counts from 0: button 10 selects level
// 9.
struct LevelCase {
  int button;
  const char* level;
};

TEST_F(LevelMapTest, EachButtonStartsItsLevel) {
  const LevelCase cases[] = {
      {1, typeid(GamePlaySceneBreakFast).name()},   {2, typeid(GamePlaySceneDressUp).name()},
      {3, typeid(GamePlaySceneHighSchool).name()},  {4, typeid(GamePlaySceneFaceSpa).name()},
      {5, typeid(GamePlaySceneMakeUp).name()},      {6, typeid(GamePlaySceneHairStyling).name()},
      {7, typeid(GamePlaySceneClassRoom).name()},   {8, typeid(GamePlaySceneCarWashing).name()},
      {9, typeid(GamePlayScenePickingItem).name()}, {10, typeid(GamePlaySceneFirstDate).name()},
  };
  for (const auto& c : cases) {
    // Each round ends in the middle of a fade, so the next needs a fresh director. The log and the
    // effect list are emptied too, or the counts of 1 below would include earlier rounds.
    bw::Director::instance().reset();
    fixture_.log.clear();
    bw::AudioEngine::instance().clearRequests();
    ASSERT_NE(startOpen(), nullptr);
    // Taken in the map root's coordinates, the ones the burst's position is compared in, unlike
    // the world centre that is tapped.
    const bw::Vec2 at = button(c.button)->getPosition();
    tapButton(c.button);
    EXPECT_TRUE(map_->isBusy()) << c.button;
    EXPECT_EQ(map_->getSelectedLevel(), c.button - 1);
    EXPECT_EQ(fixture_.logged("touch is working"), 1u) << c.button;
    EXPECT_EQ(effectCount("sounds/selection.mp3"), 1u) << c.button;
    EXPECT_TRUE(map_->getTouchBurst()->isActive()) << c.button;
    EXPECT_EQ(map_->getTouchBurst()->getPosition(), at);
    EXPECT_FALSE(map_->getButtonMenu()->isEnabled());
    // Only the level button 1 hides the hint hand that points at it.
    EXPECT_EQ(map_->getHandPointer()->isVisible(), c.button != 1);
    EXPECT_TRUE(bw::Director::instance().isInTransition());
    // The fade is still running here, so this is the layer of the scene coming in, not of the map
    // going out.
    EXPECT_EQ(runningLevel(), c.level) << c.button;
  }
}

TEST_F(LevelMapTest, ButtonsDoNothingWhileTheGateIsClosed) {
  ASSERT_NE(startOpen(), nullptr);
  // Taken after startOpen, when the overlay's own hold is over, so this hold alone keeps the gate
  // closed.
  TouchOwner::Hold panel = TouchOwner::hold("a panel");
  tapButton(3);
  director_.frames(2);
  EXPECT_FALSE(map_->isBusy());
  EXPECT_EQ(fixture_.logged("touch is working"), 0u);
  EXPECT_FALSE(bw::Director::instance().isInTransition());
  // The same touch once the gate is open again starts the level.
  panel.release();
  tapButton(3);
  EXPECT_TRUE(map_->isBusy());
  EXPECT_TRUE(goingTo<GamePlaySceneHighSchool>());
}

TEST_F(LevelMapTest, TwoButtonsAtOnceStartOnlyTheFirstLevel) {
  ASSERT_NE(startOpen(), nullptr);
  // Both fingers go down before a frame passes, so the map must turn the second away at once and
  // not on its next update.
  director_.touchDown(0, worldCentre(button(2)));
  director_.touchDown(1, worldCentre(button(7)));
  director_.frames(1);
  EXPECT_EQ(fixture_.logged("touch is working"), 1u);
  EXPECT_TRUE(goingTo<GamePlaySceneDressUp>());

  // Both buttons reporting in one frame: the second only updates the selected level.
  bw::Director::instance().reset();
  fixture_.log.clear();
  ASSERT_NE(startOpen(), nullptr);
  // Calls the handler directly, past the dispatcher, with indexes from 0: 1 is button 2 and 6 is
  // button 7. The selection ends at 6, yet the log has one entry and the fade still leads to
  // DressUp, because the first call fixed the destination.
  map_->levelButtonTouched(1);
  map_->levelButtonTouched(6);
  EXPECT_EQ(map_->getSelectedLevel(), 6);
  EXPECT_EQ(fixture_.logged("touch is working"), 1u);
  EXPECT_TRUE(goingTo<GamePlaySceneDressUp>());
}

TEST_F(LevelMapTest, AMapWithoutOneButtonStillBuilds) {
  const std::string layout = bw::test::fixturesDir() + "/scenes/MenusSelectionNoBtn3.csb";
  ASSERT_NE(startOpen(GamePlaySceneSelection::createWithLayout(layout.c_str())), nullptr);
  // Confirms that the layout really lacks the button; the others keep their own numbers, so button
  // 4 still means FaceSpa.
  EXPECT_EQ(button(3), nullptr);
  ASSERT_NE(button(4), nullptr);
  // Where button 3 would be, nothing starts.
  bw::Node* badge = map_->getMapRoot()->findDescendantByName("Badge3");
  ASSERT_NE(badge, nullptr);
  director_.tap(worldCentre(badge));
  EXPECT_FALSE(map_->isBusy());
  tapButton(4);
  EXPECT_TRUE(goingTo<GamePlaySceneFaceSpa>());
}

TEST_F(LevelMapTest, HomeItemLeavesForTheMainMenu) {
  ASSERT_NE(startOpen(), nullptr);
  director_.tap(kHomeItem);
  // Disabled by its own press, so a second tap during the fade has nothing to trigger.
  EXPECT_FALSE(map_->getHomeItem()->isEnabled());
  EXPECT_EQ(effectCount("sounds/selection.mp3"), 1u);
  // Leaving also stops the map's actions, so none of its timed steps can fire while the fade runs.
  EXPECT_EQ(map_->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(goingTo<MainMenu>());
}

TEST_F(LevelMapTest, HomeItemDoesNothingAfterALevelButton) {
  ASSERT_NE(startOpen(), nullptr);
  // One finger already on the home item, another on level 5, then a third on the home item.
  director_.touchDown(1, kHomeItem);
  director_.touchDown(0, worldCentre(button(5)));
  // The home item waits for the release, so finger 1 resting on it has not left the map, and
  // button 5 wins although it was pressed later.
  ASSERT_TRUE(goingTo<GamePlaySceneMakeUp>());
  director_.touchUp(1, kHomeItem);
  director_.touchDown(2, kHomeItem);
  director_.touchUp(2, kHomeItem);
  director_.touchUp(0, worldCentre(button(5)));
  EXPECT_TRUE(map_->getHomeItem()->isEnabled());  // never pressed
  // The one sound belongs to button 5; neither the release of finger 1 nor the full tap of finger
  // 2 added another.
  EXPECT_EQ(effectCount("sounds/selection.mp3"), 1u);
  // Long enough for the fade to end, so the check now sees the level really on stage and not just
  // the one on its way.
  director_.seconds(0.6);
  EXPECT_TRUE(goingTo<GamePlaySceneMakeUp>());
  EXPECT_FALSE(bw::Director::instance().isInTransition());
}

}  // namespace
