/*
 * Drives a director without a display and checks what one frame does and which state follows the
 * director's view. Frames are stepped by hand at 1/30 s each, so positions, frame counts and fade
 * stages can be predicted exactly or within bounds. Scenes are put on with runWithScene or
 * replaceScene, frames are run, and the result is read from nodes, counters, pixels or capture
 * files. The view tests swap views and expect the texture cache and the screen captures to follow;
 * the last test takes the whole set down.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessDirector.h"
#include "TestEnv.h"
#include "action/Actions.h"
#include "audio/AudioEngine.h"
#include "base/MainThreadQueue.h"
#include "base/System.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"

namespace bw {
namespace {

class DirectorTest : public testing::Test {
 protected:
  test::HeadlessDirector headless;
  // Bound to the member above, so headless has to stay declared first.
  Director& director = headless.director();
};

TEST_F(DirectorTest, StoppedAnimationFreezesTheClockAndActions) {
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(MoveBy::create(1, {30, 0}));
  // Half of the one-second move: 15 frames at 1/30 s.
  headless.frames(15);
  const float x = node->getPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_EQ(director.getFrameCount(), 15u);

  director.stopAnimation();
  // These 30 frames leave no trace: the count stays at 15 and the game time at 15 / 30 = 0.5 s.
  headless.frames(30);
  EXPECT_EQ(node->getPosition().x, x);
  EXPECT_EQ(director.getFrameCount(), 15u);
  EXPECT_NEAR(director.getGameTime(), 0.5, 1e-9);

  director.startAnimation();
  // One second is 30 more frames, 15 + 30 = 45, and the remaining half second of the move ends
  // inside it, at exactly 30.
  headless.seconds(1);
  EXPECT_FLOAT_EQ(node->getPosition().x, 30);
  EXPECT_EQ(director.getFrameCount(), 45u);
}

TEST_F(DirectorTest, FrameRunsQueuedWorkAndDrainsThePool) {
  bool ran = false;
  MainThreadQueue::instance().post([&] { ran = true; });
  RefPtr<Node> kept(Node::create());
  // One reference is the RefPtr's, the other the autorelease pool's; the frame below drops the
  // second.
  EXPECT_EQ(kept->getReferenceCount(), 2u);
  headless.frames(1);
  EXPECT_TRUE(ran);
  EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST_F(DirectorTest, ConvertsBetweenViewPixelsAndDesignPoints) {
  // Held here because the director is about to be given another view, and this one is put back at
  // the end.
  RefPtr<View> original(director.getView());
  RefPtr<View> wide(View::createOffscreen("wide", 1920, 1080));
  // ExactFit stretches each axis by itself: 1920 pixels span 960 points, 1080 pixels span 640.
  wide->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
  director.setView(wide.get());
  struct Case {
    Vec2 view, design;
  };
  // View pixels count down from the top, design points up from the bottom. For (480, 270): x = 480
  // / 2 = 240, y = 640 - 270 * 640 / 1080 = 480.
  for (const Case& c : {Case{{0, 0}, {0, 640}}, Case{{1920, 1080}, {960, 0}},
                        Case{{960, 540}, {480, 320}}, Case{{480, 270}, {240, 480}}}) {
    const Vec2 gl = director.convertToGL(c.view);
    EXPECT_FLOAT_EQ(gl.x, c.design.x);
    EXPECT_FLOAT_EQ(gl.y, c.design.y);
    const Vec2 ui = director.convertToUI(c.design);
    EXPECT_FLOAT_EQ(ui.x, c.view.x);
    EXPECT_FLOAT_EQ(ui.y, c.view.y);
  }
  EXPECT_EQ(director.getVisibleSize(), Size(960, 640));
  director.setView(original.get());
}

TEST_F(DirectorTest, NoInputReachesAnySceneDuringAFade) {
  // Both scenes count into the same two numbers, so input that reaches either one shows up.
  int touches = 0, keys = 0;
  auto makeScene = [&] {
    Scene* scene = Scene::create();
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, scene);
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](KeyCode, Event*) { ++keys; };
    // This listener is tied to a priority and not to a scene, so the fade has to hold back keys
    // for it as well.
    director.getEventDispatcher().addEventListenerWithFixedPriority(keyboard, 1);
    return scene;
  };
  director.runWithScene(makeScene());
  director.replaceScene(TransitionFade::create(0.5f, makeScene()));
  // The replacement takes effect in this frame, which is also the first of the fade's 15.
  headless.frames(1);
  // Each tap takes a frame: 13 of them stay inside the 15 frames of the fade.
  for (int i = 0; i < 13; ++i) {
    headless.tap({480, 320});
    headless.key(KeyCode::Back);
  }
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(keys, 0);
  // Frame 1 + 13 + 1 = 15 ends the fade.
  headless.frames(1);
  ASSERT_FALSE(director.isInTransition());
  headless.tap({480, 320});
  EXPECT_EQ(touches, 1);  // the new scene's listener only
}

// Colour of the centre pixel of the last drawn frame.
Color4B centrePixel(Director& director) {
  std::string rgba;
  int width = 0, height = 0;
  // Without this answer for a failed or empty read, the indexing below would run past the end of
  // the string.
  if (!director.getRenderer()->readPixels(rgba, width, height) || width == 0) return {};
  // Rows lie one after another at four bytes a pixel. At 960 by 640 this is (320 * 960 + 480) * 4
  // = 1230720. The cast makes the product a size_t.
  const size_t at = (static_cast<size_t>(height / 2) * width + width / 2) * 4;
  return {static_cast<uint8_t>(rgba[at]), static_cast<uint8_t>(rgba[at + 1]),
          static_cast<uint8_t>(rgba[at + 2]), static_cast<uint8_t>(rgba[at + 3])};
}

TEST_F(DirectorTest, DrawsTheSceneAndFadesThroughTheColour) {
  ASSERT_NE(director.getRenderer(), nullptr);
  Scene* red = Scene::create();
  red->addChild(LayerColor::create({255, 0, 0, 255}));
  director.runWithScene(red);
  director.drawScene();
  EXPECT_EQ(centrePixel(director).r, 255);

  Scene* green = Scene::create();
  green->addChild(LayerColor::create({0, 255, 0, 255}));
  director.replaceScene(TransitionFade::create(0.5f, green));
  headless.frames(1 + 4);  // 4/30 s into the fade: the red scene under a rising black
  director.drawScene();
  const Color4B early = centrePixel(director);
  // Black rises over the first 0.25 s. A linear rise leaves 255 * (1 - 4 / 7.5) = 119 of the red;
  // the bounds are wide around that.
  EXPECT_GT(early.r, 60);
  EXPECT_LT(early.r, 200);
  EXPECT_EQ(early.g, 0);

  headless.frames(4);  // past the middle: the green scene under a falling black
  director.drawScene();
  const Color4B late = centrePixel(director);
  EXPECT_EQ(late.r, 0);
  // At 8/30 s the green scene has barely begun to show, about 17 of 255 if the fade is linear, so
  // the lower bound is just 0.
  EXPECT_GT(late.g, 0);
  EXPECT_LT(late.g, 200);

  // 19 frames in total, well past the 15 of the fade.
  headless.frames(10);
  director.drawScene();
  EXPECT_EQ(centrePixel(director).g, 255);
}

// Answers whether a capture was written, and the picture's size.
bool captureSize(const std::string& path, int& width, int& height) {
  bool written = false;
  // The flag is read right after this call, so the helper relies on the callback having run by the
  // time captureScreen returns.
  captureScreen(path, [&written](bool success, const std::string&) { written = success; });
  // The file is opened only after a reported success, so a picture left by an earlier run can't
  // pass for this one.
  SDL_Surface* picture = written ? IMG_Load(path.c_str()) : nullptr;
  if (!picture) return false;
  width = picture->w;
  height = picture->h;
  SDL_FreeSurface(picture);
  return true;
}

TEST_F(DirectorTest, PicturesAndCapturesGoToTheViewTheDirectorHasNow) {
  RefPtr<View> first(director.getView());
  ASSERT_TRUE(first);
  EXPECT_EQ(TextureCache::instance().renderer(), first->getRenderer());
  director.runWithScene(Scene::create());

  View* second = View::createOffscreen("second", 480, 320);
  ASSERT_TRUE(second);
  // The design size equals the first view's while the pixels are half as many, so the capture's
  // width tells pixels (480) from points (960).
  second->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
  director.setView(second);
  EXPECT_EQ(TextureCache::instance().renderer(), second->getRenderer());
  int width = 0, height = 0;
  ASSERT_TRUE(captureSize(test::tempDir() + "/second-view.png", width, height));
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 320);

  // From here on the second view may be gone: the test holds no reference to it.
  director.setView(first.get());
  EXPECT_EQ(TextureCache::instance().renderer(), first->getRenderer());
  ASSERT_TRUE(captureSize(test::tempDir() + "/first-view.png", width, height));
  EXPECT_EQ(width, 960);
}

TEST_F(DirectorTest, ShutdownLetsGoOfScenesPicturesViewSoundAndTheSystemHooks) {
  Scene* scene = Scene::create();
  scene->addChild(Sprite::create(test::fixturesDir() + "/scenes/fx_red.png"));
  director.runWithScene(scene);
  // The hooks hold a token each: it is gone once the hook is.
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> hooksHeld = token;
  // Each lambda copies the token, so the two hooks own a share apiece.
  System::instance().setExiter([token](int) {});
  System::instance().setUrlOpener([token](const std::string&) { return true; });
  // Gives up the test's own share; now only the hooks keep the token alive.
  token.reset();
  AudioEngine::instance().useDevice(true);
  // The state to be taken down must exist first, or the checks after the shutdown would pass
  // without proving anything.
  ASSERT_TRUE(AudioEngine::instance().hasDevice());
  ASSERT_GT(TextureCache::instance().size(), 0u);
  ASSERT_TRUE(director.getView());

  director.shutdown();
  EXPECT_EQ(director.getRunningScene(), nullptr);
  EXPECT_EQ(TextureCache::instance().size(), 0u);
  EXPECT_EQ(director.getView(), nullptr);
  EXPECT_EQ(TextureCache::instance().renderer(), nullptr);
  int width = 0, height = 0;
  // With no view there is nothing to capture, and the helper answers false without touching the
  // sizes.
  EXPECT_FALSE(captureSize(test::tempDir() + "/no-view.png", width, height));
  EXPECT_FALSE(AudioEngine::instance().hasDevice());
  EXPECT_TRUE(hooksHeld.expired());
}

}  // namespace
}  // namespace bw
