/*
 * Puts the level scenes on a headless stage and checks what they have in common: buttons, idle
 * effects, cover, edge box, touch gate and the ways out to the next level, the map or the photo
 * screen. A test starts a level through runLevel, feeds time and touches through director_, then
 * reads the level, the running scene or the recorded requests. The texture cache, the audio
 * request list and the touch gate are shared by whatever runs in the process, so tests clear or
 * measure them just before they count. A level claims touches once its exit overlay has let go of
 * the gate, so the touch tests first let about 3 s pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeindex>

#include "LevelTestSupport.h"
#include "framework/TouchOwner.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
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
#include "levels/GamePlaySceneSnapShot.h"
#include "levels/LevelScenes.h"
#include "menus/GamePlaySceneSelection.h"
#include "particle/ParticleSystem.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "ui/MenuItemImage.h"

namespace {

using levels_test::LevelStage;
using levels_test::nodeAt;
using levels_test::runningLayer;

// The order is that of the indexes createLevelScene takes, and the next-level tests rely on it:
// the level after index i must be entry i + 1. std::type_index has no default constructor, so
// raising kLevelCount without adding an entry here does not compile.
const std::type_index kLevelClasses[kLevelCount] = {
    typeid(GamePlaySceneBreakFast),   typeid(GamePlaySceneDressUp),
    typeid(GamePlaySceneHighSchool),  typeid(GamePlaySceneFaceSpa),
    typeid(GamePlaySceneMakeUp),      typeid(GamePlaySceneHairStyling),
    typeid(GamePlaySceneClassRoom),   typeid(GamePlaySceneCarWashing),
    typeid(GamePlayScenePickingItem), typeid(GamePlaySceneFirstDate),
};

// Looks at the direct children of a given scene. The cache test needs this for the scene inside a
// running fade, because getRunningScene() then answers the fade itself.
bw::Layer* layerOf(bw::Scene* scene) {
  for (bw::Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<bw::Layer*>(child)) return layer;
  }
  return nullptr;
}

// typeid on the dereferenced pointer gives the layer's actual class. typeid(void) stands for "no
// layer": it equals no entry of kLevelClasses, so a comparison fails cleanly where a null
// dereference would throw.
std::type_index runningClass() {
  bw::Layer* layer = runningLayer();
  return layer ? std::type_index(typeid(*layer)) : std::type_index(typeid(void));
}

class LevelFrameTest : public LevelStage {
 protected:
  // The index must be within 0 to kLevelCount - 1, since the scene goes to the director unchecked.
  // The result is null if the layer on stage is not a LevelFrame.
  LevelFrame* runLevel(int index) { return run<LevelFrame>(createLevelScene(index)); }

  // The breakfast girl's eye, the one eye of the first level.
  bw::Node* breakfastEye(LevelFrame* level) {
    // "MakingBg" may lie at any depth below the level, but each later name must be a direct child
    // of the one before. A broken link gives null.
    return nodeAt(level, {"MakingBg", "Girl", "Main", "BodyCenter", "FaceBone", "lenBone", "len"});
  }
};

TEST_F(LevelFrameTest, EveryLevelHasItsControlsAndEffectsInPlace) {
  for (int index = 0; index < kLevelCount; ++index) {
    SCOPED_TRACE(index);
    LevelFrame* level = runLevel(index);
    // An ASSERT leaves the whole test, so the levels after a failing one are not tried; an EXPECT
    // lets the loop go on.
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(runningClass(), kLevelClasses[index]);
    const LevelLayout& layout = level->layout();
    EXPECT_EQ(level->homeButton()->getPosition(), layout.home);
    EXPECT_EQ(level->homeButton()->getLocalZOrder(), 1);
    EXPECT_EQ(level->forwardButton()->getPosition(), layout.forward);
    EXPECT_TRUE(level->forwardButton()->isVisible());
    // Pictures are compared by texture pointer: the cache hands out one texture per picture, so a
    // fresh sprite of the expected file must share it.
    EXPECT_EQ(level->forwardButton()->getTexture(),
              bw::Sprite::create(layout.forwardIsCamera ? "camera.png" : "next.png")->getTexture());
    ASSERT_NE(level->getSoundItem(), nullptr);
    EXPECT_EQ(level->getSoundItem()->getPosition(), layout.sound);

    for (bw::ParticleSystem* effect :
         {level->explosionBurst(), level->touchSparkle(), level->dressBurst()}) {
      ASSERT_NE(effect, nullptr);
      EXPECT_FALSE(effect->isActive());
    }
    EXPECT_EQ(level->explosionBurst()->getPosition(), bw::Vec2(480, 320));
    EXPECT_EQ(level->dressBurst()->getPosition(), bw::Vec2(510, 50));
    EXPECT_FALSE(level->photoFrame()->isVisible());
    EXPECT_EQ(level->photoFrame()->getBoundingBox().origin, bw::Vec2(0, 0));

    // The interstitial is asked for while the loading screen is up.
    EXPECT_TRUE(level->isLoadingScreenUp());
    EXPECT_TRUE(sent_.has(
        R"({"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})"));
    // Without this the first level's request would satisfy the check for the levels after it.
    sent_.texts.clear();
  }
}

TEST_F(LevelFrameTest, TheLevelIsWalledInByAStaticEdgeBox) {
  LevelFrame* level = runLevel(levelIndex(Level::DressUp));
  ASSERT_NE(level->getPhyWorld(), nullptr);
  EXPECT_EQ(level->getPhyWorld(), bw::Director::instance().getRunningScene()->getPhysicsWorld());
  const auto& bodies = level->getPhyWorld()->getBodies();
  // One frame in, this level has no other body, so the one found must be the wall.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]->getSize(), bw::Size(960, 640));
  EXPECT_FLOAT_EQ(bodies[0]->getBorder(), 3.0f);
}

TEST_F(LevelFrameTest, TheCoverLiesAboveTheDesignAreaOverEverything) {
  LevelFrame* level = runLevel(levelIndex(Level::BreakFast));
  bw::Sprite* cover = level->cover();
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->getParent(), level);
  EXPECT_EQ(cover->getLocalZOrder(), 20);
  const bw::Rect box = cover->getBoundingBox();
  // The design area is 960 by 640, so a lower edge at 640 leaves the cover just outside it, while
  // z-order 20 puts it over the home button's 1.
  EXPECT_FLOAT_EQ(box.minY(), 640);
  EXPECT_FLOAT_EQ(box.minX(), 0);
  EXPECT_GE(box.maxX(), 960);
  EXPECT_GT(box.size.height, 0);
}

// A listener below the level hears what the level does not claim.
struct Below {
  // Priority 1 comes after the listeners tied to scene nodes. Returning false leaves the touch
  // unclaimed, so this counts downs without taking part in the touch. The counter must stay alive
  // for as long as touches are dispatched.
  explicit Below(int* downs) {
    listener = bw::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [downs](bw::Touch*, bw::Event*) {
      ++*downs;
      return false;
    };
    bw::Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
  }
  bw::EventListenerTouchOneByOne* listener;
};

TEST_F(LevelFrameTest, ATouchWhileTheGateIsClosedIsNotClaimedAndMovesNothing) {
  LevelFrame* level = runLevel(levelIndex(Level::BreakFast));
  bw::Node* eye = breakfastEye(level);
  ASSERT_NE(eye, nullptr);
  const bw::Vec2 rest = eye->getPosition();
  int downsBelow = 0;
  Below below(&downsBelow);
  director_.seconds(3);  // the exit overlay's first seconds are over

  TouchOwner::Hold panel = TouchOwner::hold("a panel");
  director_.touchDown(1, {20, 20});
  director_.touchMove(1, {900, 600});
  // The count of 1 shows that the level let the touch through. The sparkle still stands at (480,
  // 320), its place before a touch, although the finger moved to (900, 600).
  EXPECT_EQ(downsBelow, 1);
  EXPECT_EQ(eye->getPosition(), rest);
  EXPECT_FALSE(level->touchSparkle()->isActive());
  EXPECT_EQ(level->touchSparkle()->getPosition(), bw::Vec2(480, 320));
  director_.touchUp(1, {900, 600});

  panel.release();
  // A new finger, because the first one went down while the gate was closed and so was not the
  // level's to follow.
  director_.touchDown(2, {20, 20});
  EXPECT_EQ(downsBelow, 1);  // claimed and swallowed now
  EXPECT_NE(eye->getPosition(), rest);
  EXPECT_TRUE(level->touchSparkle()->isActive());
  EXPECT_TRUE(levels_test::near(level->touchSparkle()->getPosition(), {20, 20}));
  director_.touchUp(2, {20, 20});
}

TEST_F(LevelFrameTest, TouchCancelEndsATouchLikeTouchUp) {
  for (bw::TouchPhase end : {bw::TouchPhase::Ended, bw::TouchPhase::Cancelled}) {
    LevelFrame* level = runLevel(levelIndex(Level::BreakFast));
    director_.seconds(3);  // touches count once the exit overlay opens the gate
    bw::Node* eye = breakfastEye(level);
    const bw::Vec2 rest = eye->getPosition();
    director_.touchDown(3, {20, 20});
    director_.touchMove(3, {40, 40});
    ASSERT_NE(eye->getPosition(), rest);
    ASSERT_TRUE(level->touchSparkle()->isActive());
    // The touch is built by hand so that it can be sent with either end phase. Its id 3 ties it to
    // the finger already down, and convertToUI turns the design point into the coordinates a touch
    // carries.
    bw::RefPtr<bw::Touch> touch(
        bw::Touch::create(3, bw::Director::instance().convertToUI({40, 40})));
    bw::Director::instance().getEventDispatcher().dispatchTouch(end, touch.get());
    EXPECT_EQ(eye->getPosition(), rest) << static_cast<int>(end);
    EXPECT_FALSE(level->touchSparkle()->isActive()) << static_cast<int>(end);
  }
}

TEST_F(LevelFrameTest, TheNextButtonLeadsToTheNextLevelAtAnyMoment) {
  // Stops one short of the end: the last level has no successor, and its camera has a test of its
  // own.
  for (int index = 0; index + 1 < kLevelCount; ++index) {
    SCOPED_TRACE(index);
    LevelFrame* level = runLevel(index);
    // The wait grows from 3 s at index 0 to 8.6 s at index 8, so the levels are left at different
    // points of their opening.
    director_.seconds(3 + index * 0.7);  // somewhere in the level's first steps
    bw::AudioEngine::instance().clearRequests();
    director_.tap(level->layout().forward);
    EXPECT_TRUE(bw::Director::instance().isInTransition());
    EXPECT_EQ(levels_test::timesPlayed("sounds/selection.mp3"), 0);
    director_.seconds(1);
    EXPECT_EQ(runningClass(), kLevelClasses[index + 1]);
    // One second after the tap the fade is over but the new overlay still holds the gate; 2.6 s
    // later, 3.6 s after the tap, its 3 s have passed.
    EXPECT_FALSE(TouchOwner::isFree());  // the next level's exit overlay holds it for 3 s
    director_.seconds(2.6);
    EXPECT_TRUE(TouchOwner::isFree());
  }
}

TEST_F(LevelFrameTest, TheNextLevelSharesThePicturesOfTheLevelBeforeAndTheCacheKeepsNoLeftovers) {
  auto& cache = bw::TextureCache::instance();
  LevelFrame* first = runLevel(levelIndex(Level::DressUp));
  director_.seconds(3.7);
  // The reference keeps the texture alive past its level. Otherwise a newly decoded picture could
  // land at the same address and pass the pointer comparison below.
  bw::RefPtr<bw::Texture> home(first->homeButton()->getTexture());
  ASSERT_TRUE(home);
  // Something only the cache holds, as a picture the level swapped out would be.
  ASSERT_NE(cache.addImage("Scenery/park.png"), nullptr);
  director_.tap(first->layout().forward);
  director_.frames(1);  // the fade begins: the next level has been built
  auto* fade = dynamic_cast<bw::TransitionFade*>(bw::Director::instance().getRunningScene());
  ASSERT_NE(fade, nullptr);
  auto* next = dynamic_cast<LevelFrame*>(layerOf(fade->getInScene()));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->homeButton()->getTexture(), home.get());  // the same picture, not decoded again
  // Measured during the fade, while both levels and the extra park picture still count.
  const size_t before = cache.size();
  director_.seconds(1);
  EXPECT_EQ(runningClass(), kLevelClasses[levelIndex(Level::DressUp) + 1]);
  // The dress-up level's own pictures and the swapped-out one are gone from the cache: all it
  // holds is held by the level on stage.
  EXPECT_LT(cache.size(), before);
  const size_t held = cache.size();
  cache.removeUnusedTextures();
  // A sweep that removes nothing proves that the level change had already dropped what nobody else
  // held.
  EXPECT_EQ(cache.size(), held);
  EXPECT_EQ(bw::Texture::pendingCount(), 0u);
}

TEST_F(LevelFrameTest, HomeLeadsToTheLevelMap) {
  LevelFrame* level = runLevel(levelIndex(Level::PickingItem));
  director_.seconds(3.1);
  bw::AudioEngine::instance().clearRequests();
  director_.touchDown(0, level->layout().home);
  // Checked before the finger lifts: this button acts on the press, not on the release.
  EXPECT_EQ(levels_test::timesPlayed("sounds/selection.mp3"), 1);
  EXPECT_TRUE(bw::Director::instance().isInTransition());
  director_.touchUp(0, level->layout().home);
  director_.seconds(1);
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneSelection>());
}

TEST_F(LevelFrameTest, TheCameraOfTheLastLevelTakesThePhotoInsteadOfStartingALevel) {
  LevelFrame* level = runLevel(levelIndex(Level::FirstDate));
  director_.seconds(3.1);  // touches count once the exit overlay opens the gate
  director_.tap(level->layout().forward);
  director_.seconds(1);
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneSnapShot>());
}

TEST_F(LevelFrameTest, AnUnknownLevelIndexHasNoScene) {
  // The two values just outside the valid range, one on each side.
  EXPECT_EQ(createLevelScene(-1), nullptr);
  EXPECT_EQ(createLevelScene(kLevelCount), nullptr);
}

}  // namespace
