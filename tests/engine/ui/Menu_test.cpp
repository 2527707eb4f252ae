/*
 * Drives a Menu with synthetic touches and checks when its item runs its callback, which picture
 * it shows and whether the touch goes on to a listener below. The fixture builds a scene with a
 * menu of one item, records the sender of each callback and counts the touches that get past the
 * menu. A parameterised test runs the same tap against several ways of switching the item or menu
 * off. The remaining tests change the item or tear down the scene around a touch.
 */
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Files.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/HeadlessDirector.h"
#include "ui/MenuItemImage.h"

namespace bw {
namespace {

// A running scene with one menu at (0, 0) holding one 64 x 64 item centred on (780, 60), as the
// level map places its home item, and a listener below the menu that records what reaches it.
class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto& paths = Files::instance().searchPaths();
    if (std::find(paths.begin(), paths.end(), "misc") == paths.end())
      Files::instance().addSearchPath("misc");
    item = MenuItemImage::create("particles/star.png", "particles/dot.png",
                                 [this](Ref* sender) { senders.push_back(sender); });
    ASSERT_TRUE(item);
    item->setPosition(780, 60);
    menu = Menu::create({item});
    menu->setPosition(0, 0);
    keepMenu.reset(menu);
    keepItem.reset(item);
    Scene* scene = Scene::create();
    scene->addChild(menu, 4);
    stage.director().runWithScene(scene);
    stage.frames(1);

    below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [this](Touch*, Event*) {
      ++touchesBelow;
      return true;
    };
    // Listeners with a positive fixed priority come after the scene-graph ones, so this one is
    // offered a touch only if the menu did not swallow it.
    stage.director().getEventDispatcher().addEventListenerWithFixedPriority(below, 1);
  }

  test::HeadlessDirector stage;
  MenuItemImage* item = nullptr;
  Menu* menu = nullptr;
  EventListenerTouchOneByOne* below = nullptr;
  std::vector<Ref*> senders;
  int touchesBelow = 0;
  // Kept past the frames' pool drains, whatever a test does to the scene.
  RefPtr<Menu> keepMenu;
  RefPtr<MenuItemImage> keepItem;
};

TEST_F(MenuTest, ReleaseInsideTheItemRunsItsCallback) {
  // The centre (780, 60) less half of 64 gives the corner (748, 28). The box reaches (812, 92), so
  // both touch points below are inside.
  EXPECT_EQ(item->getWorldBox(), Rect(748, 28, 64, 64));
  stage.touchDown(0, Vec2(790, 70));
  EXPECT_TRUE(senders.empty()) << "nothing on touch-down";
  stage.frames(1);
  stage.touchUp(0, Vec2(800, 80));
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(senders[0], item);
  EXPECT_EQ(touchesBelow, 0) << "the claimed touch is swallowed";
}

TEST_F(MenuTest, ShowsTheSelectedPictureWhileTheFingerIsOnTheItem) {
  ASSERT_TRUE(item->getSelectedImage());
  EXPECT_TRUE(item->getNormalImage()->isVisible());
  EXPECT_FALSE(item->getSelectedImage()->isVisible());
  stage.touchDown(0, Vec2(780, 60));
  EXPECT_FALSE(item->getNormalImage()->isVisible());
  EXPECT_TRUE(item->getSelectedImage()->isVisible());
  // Sliding off changes the picture but not the claim: the menu keeps following this touch, which
  // is why moving back selects the item again.
  stage.touchMove(0, Vec2(500, 300));
  EXPECT_TRUE(item->getNormalImage()->isVisible()) << "finger slid off";
  stage.touchMove(0, Vec2(781, 61));
  EXPECT_TRUE(item->getSelectedImage()->isVisible()) << "and back on";
  stage.touchUp(0, Vec2(781, 61));
  EXPECT_TRUE(item->getNormalImage()->isVisible());
  EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuTest, ReleaseOutsideOrCancelRunsNothing) {
  stage.touchDown(0, Vec2(780, 60));
  stage.touchMove(0, Vec2(500, 300));
  stage.touchUp(0, Vec2(500, 300));
  EXPECT_TRUE(senders.empty());

  // Cancel is sent through the dispatcher directly, using a second touch id now that touch 0 has
  // been released.
  RefPtr<Touch> touch(Touch::create(1, stage.director().convertToUI(Vec2(780, 60))));
  EventDispatcher& dispatcher = stage.director().getEventDispatcher();
  dispatcher.dispatchTouch(TouchPhase::Began, touch.get());
  EXPECT_TRUE(item->isSelected());
  dispatcher.dispatchTouch(TouchPhase::Cancelled, touch.get());
  EXPECT_FALSE(item->isSelected());
  EXPECT_TRUE(senders.empty());
  // Both touches began on the item and were claimed there, so neither reached the lower listener
  // even though no callback ran.
  EXPECT_EQ(touchesBelow, 0);

  // The menu takes the next touch as usual.
  stage.tap(Vec2(780, 60));
  EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuTest, TouchOutsideEveryItemIsNotClaimed) {
  // x 700 is left of the item's edge at 748, so the menu has nothing to claim.
  stage.tap(Vec2(700, 60));
  EXPECT_TRUE(senders.empty());
  EXPECT_EQ(touchesBelow, 1);
}

// One way to put the item or menu out of action: what becomes part of the test's name, and apply
// makes the change before the tap.
struct SwitchedOff {
  const char* what;
  void (*apply)(Menu*, MenuItem*);
};

// Joins the menu fixture with a parameter, so each case starts from a fresh menu and scene.
class MenuIgnores : public MenuTest, public testing::WithParamInterface<SwitchedOff> {};

TEST_P(MenuIgnores, TouchesAndLetsThemThrough) {
  GetParam().apply(menu, item);
  stage.tap(Vec2(780, 60));
  EXPECT_TRUE(senders.empty());
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(touchesBelow, 1);
}

// The lambdas capture nothing, so they convert to the plain function pointer in SwitchedOff.
// GoogleTest builds test names from what, which therefore has to be unique and free of spaces. The
// menu taken off the stage stays alive through keepMenu.
INSTANTIATE_TEST_SUITE_P(
    WhenSwitchedOff, MenuIgnores,
    testing::Values(SwitchedOff{"DisabledItem", [](Menu*, MenuItem* i) { i->setEnabled(false); }},
                    SwitchedOff{"DisabledMenu", [](Menu* m, MenuItem*) { m->setEnabled(false); }},
                    SwitchedOff{"HiddenItem", [](Menu*, MenuItem* i) { i->setVisible(false); }},
                    SwitchedOff{"HiddenMenu", [](Menu* m, MenuItem*) { m->setVisible(false); }},
                    SwitchedOff{"MenuOffStage",
                                [](Menu* m, MenuItem*) { m->removeFromParentAndCleanup(false); }}),
    [](const testing::TestParamInfo<SwitchedOff>& p) { return std::string(p.param.what); });

// Being enabled at touch-down is not enough; an item disabled before the release must stay silent.
TEST_F(MenuTest, ItemDisabledWhileTheFingerIsDownDoesNotFire) {
  stage.touchDown(0, Vec2(780, 60));
  item->setEnabled(false);
  stage.touchUp(0, Vec2(780, 60));
  EXPECT_TRUE(senders.empty());
}

TEST_F(MenuTest, NewPicturesReplaceTheOldOnes) {
  // The sound button swaps in freshly made sprites for both states.
  Sprite* normal = Sprite::create("particles/dot.png");
  Sprite* pressed = Sprite::create("particles/dot.png");
  ASSERT_TRUE(normal && pressed);
  item->setNormalImage(normal);
  item->setSelectedImage(pressed);
  EXPECT_EQ(item->getNormalImage(), normal);
  // Still two children: each new sprite takes the place of the old one instead of being added
  // beside it.
  EXPECT_EQ(item->getChildrenCount(), 2u);
  EXPECT_EQ(normal->getParent(), item);
  // The item takes its size from the normal picture, so its touch area changes with the swap.
  EXPECT_EQ(item->getContentSize(), normal->getContentSize());
  stage.tap(Vec2(780, 60));
  EXPECT_EQ(senders.size(), 1u);
}

// The callback removes the listeners and the menu while the release is still being delivered. The
// fixture's references keep menu and item alive meanwhile, and the two frames afterwards let the
// pool drain and would show a second call.
TEST_F(MenuTest, ACallbackMayReplaceTheScene) {
  item->setCallback([this](Ref* sender) {
    senders.push_back(sender);
    stage.director().getEventDispatcher().removeAllEventListeners();
    menu->removeFromParent();
  });
  stage.tap(Vec2(780, 60));
  stage.frames(2);
  EXPECT_EQ(senders.size(), 1u);
}

}  // namespace
}  // namespace bw
