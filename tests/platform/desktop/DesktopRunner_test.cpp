#include "platform/desktop/DesktopRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Config.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "base/System.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "render/Renderer.h"
#include "render/View.h"
#include "scene/Director.h"
#include "support/TestEnv.h"

namespace {

// Sees every touch and key before the game does.
struct InputSpy {
  std::vector<std::pair<bw::TouchPhase, bw::Vec2>> touches;
  std::vector<std::pair<bw::KeyCode, bool>> keys;

  void install() {
    auto& dispatcher = bw::Director::instance().getEventDispatcher();
    auto* touch = bw::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](bw::Touch* t, bw::Event*) {
      touches.emplace_back(bw::TouchPhase::Began, t->getLocation());
      return true;
    };
    touch->onTouchMoved = [this](bw::Touch* t, bw::Event*) {
      touches.emplace_back(bw::TouchPhase::Moved, t->getLocation());
    };
    touch->onTouchEnded = [this](bw::Touch* t, bw::Event*) {
      touches.emplace_back(bw::TouchPhase::Ended, t->getLocation());
    };
    dispatcher.addEventListenerWithFixedPriority(touch, -100);
    auto* keyboard = bw::EventListenerKeyboard::create();
    keyboard->onKeyPressed = [this](bw::KeyCode code, bw::Event*) {
      keys.emplace_back(code, true);
    };
    keyboard->onKeyReleased = [this](bw::KeyCode code, bw::Event*) {
      keys.emplace_back(code, false);
    };
    dispatcher.addEventListenerWithFixedPriority(keyboard, -100);
  }
};

class DesktopRunnerTest : public ::testing::Test {
 protected:
  DesktopRunnerTest() {
    options.headless = true;
    options.dataDir = bw::test::makeTempSubdir("runner-data");
    options.seed = 7;
    options.promoUrl = "http://127.0.0.1:1";
  }
  ~DesktopRunnerTest() override {
    bw::View::setHeadless(false);
    bw::View::setDefaultFrameSize(960, 640);
    // The test program's own folder again, as the other tests expect it.
    bw::Files::instance().setWritablePath(bw::test::tempDir());
    bw::Settings::instance().open(bw::test::tempDir() + "/settings.json");
  }

  Options options;
  std::ostringstream err;
};

TEST_F(DesktopRunnerTest, StartSetsTheProcessUpFromTheOptions) {
  DesktopRunner runner(options);
  ASSERT_TRUE(runner.start(err)) << err.str();
  EXPECT_EQ(bw::Files::instance().writablePath(), options.dataDir + "/");
  EXPECT_EQ(bw::Settings::instance().filePath(), options.dataDir + "/settings.json");
  auto& config = bw::Config::instance();
  EXPECT_EQ(config.get("promoUrl"), "http://127.0.0.1:1");
  EXPECT_EQ(config.get("ads"), "off");
  EXPECT_EQ(config.get("headless"), "1");
  EXPECT_EQ(config.get("bannerHeight"), "90");
  bw::View* view = bw::Director::instance().getView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isOffscreen());
  EXPECT_EQ(view->getFrameSize(), bw::Size(960, 640));
  EXPECT_NE(bw::Director::instance().getRunningScene(), nullptr);
}

TEST_F(DesktopRunnerTest, HeadlessFramesAreExactlyOneIntervalEach) {
  options.frames = 45;
  DesktopRunner runner(options);
  ASSERT_TRUE(runner.start(err)) << err.str();
  const double before = bw::Director::instance().getGameTime();
  EXPECT_EQ(runner.run(), 0);
  EXPECT_EQ(runner.framesRun(), 45u);
  EXPECT_NEAR(bw::Director::instance().getGameTime() - before, 45.0 / 30.0, 1e-9);
}

TEST_F(DesktopRunnerTest, ADriverIsAskedBeforeEveryFrameAndMayStopTheRun) {
  struct StopAfter : FrameDriver {
    int asked = 0;
    bool beforeFrame(DesktopRunner&) override { return ++asked <= 3; }
  } driver;
  DesktopRunner runner(options);
  ASSERT_TRUE(runner.start(err)) << err.str();
  runner.run(&driver);
  EXPECT_EQ(driver.asked, 4);
  EXPECT_EQ(runner.framesRun(), 3u);
}

TEST_F(DesktopRunnerTest, TheGameAskingToExitEndsTheRunWithItsStatus) {
  struct ExitSoon : FrameDriver {
    bool beforeFrame(DesktopRunner& runner) override {
      if (runner.framesRun() == 2) bw::System::instance().exitProgram(3);
      return true;
    }
  } driver;
  DesktopRunner runner(options);
  ASSERT_TRUE(runner.start(err)) << err.str();
  EXPECT_EQ(runner.run(&driver), 3);
  EXPECT_EQ(runner.framesRun(), 2u);
}

TEST_F(DesktopRunnerTest, InjectedTouchesAndKeysReachTheGameInDesignPoints) {
  options.width = 1080;  // a frame of another size: touches still arrive in design points
  options.height = 720;
  DesktopRunner runner(options);
  ASSERT_TRUE(runner.start(err)) << err.str();
  InputSpy spy;
  spy.install();
  runner.injectTouch(bw::TouchPhase::Began, 0, {100, 200});
  runner.injectTouch(bw::TouchPhase::Moved, 0, {150, 250});
  runner.injectTouch(bw::TouchPhase::Ended, 0, {300, 400});
  runner.injectTouch(bw::TouchPhase::Moved, 0, {1, 1});  // lifted already: nothing
  ASSERT_EQ(spy.touches.size(), 3u);
  const bw::Vec2 expected[] = {{100, 200}, {150, 250}, {300, 400}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(spy.touches[i].second.x, expected[i].x, 0.01f) << i;
    EXPECT_NEAR(spy.touches[i].second.y, expected[i].y, 0.01f) << i;
  }
  EXPECT_EQ(spy.touches[1].first, bw::TouchPhase::Moved);
  EXPECT_EQ(spy.touches[2].first, bw::TouchPhase::Ended);

  runner.injectKey(bw::KeyCode::Back);
  const std::vector<std::pair<bw::KeyCode, bool>> keys{{bw::KeyCode::Back, true},
                                                       {bw::KeyCode::Back, false}};
  EXPECT_EQ(spy.keys, keys);
}

// The green of the written picture's pixel (480, 620) from the top.
int greenAtTheBottom(bw::CaptureContent content) {
  std::string shot;
  bw::captureScreen(
      "runner-shot.png",
      [&shot](bool ok, const std::string& path) {
        if (ok) shot = path;
      },
      content);
  if (shot.empty()) return -1;
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  if (!loaded) return -1;
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!picture) return -1;
  const auto* row = static_cast<const uint8_t*>(picture->pixels) + 620 * picture->pitch;
  const int green = row[480 * 4 + 1];
  SDL_FreeSurface(picture);
  return green;
}

TEST_F(DesktopRunnerTest, TheOverlaySeesTapsFirstAndDrawsOverTheScene) {
  DesktopRunner runner(options);
  ASSERT_TRUE(runner.start(err)) << err.str();
  // A banner strip along the bottom 90 points, as the ad stand-in would show.
  runner.overlayTap = [](bw::Vec2 point) { return point.y < 90; };
  runner.overlayDrawer = [](bw::Renderer& renderer) {
    renderer.drawRect(bw::Rect(0, 0, 960, 90), bw::AffineTransform::identity(), {0, 200, 0, 255});
  };
  InputSpy spy;
  spy.install();
  runner.injectTouch(bw::TouchPhase::Began, 0, {480, 40});
  runner.injectTouch(bw::TouchPhase::Moved, 0, {480, 300});
  runner.injectTouch(bw::TouchPhase::Ended, 0, {480, 300});
  EXPECT_TRUE(spy.touches.empty());
  runner.injectTouch(bw::TouchPhase::Began, 1, {480, 300});
  EXPECT_EQ(spy.touches.size(), 1u);

  // A screenshot is the whole frame: the strip's green over the scene.
  EXPECT_EQ(greenAtTheBottom(bw::CaptureContent::WholeFrame), 200);
  // The game's own capture (the camera's photo) holds the game's view only, as on a phone,
  // where the banner is another view.
  EXPECT_EQ(greenAtTheBottom(bw::CaptureContent::GameView), 0);
  // And the window goes on drawing the strip afterwards.
  EXPECT_EQ(greenAtTheBottom(bw::CaptureContent::WholeFrame), 200);
}

// A mouse in a window of each shape reaches the game in design points, through the same fit the
// picture is drawn with: centred and uniform by default, stretched when asked for.
TEST_F(DesktopRunnerTest, MouseClicksInAWindowOfAnyShapeLandOnTheDesignPoint) {
  struct Case {
    int width, height;
    std::string fit;
    float windowX, windowY;
    bw::Vec2 design;
  };
  const Case cases[] = {
      {1920, 1080, "uniform", 960, 540, {480, 320}},
      // 1620 x 1080 from x 150: design (100, 100) is 168.75 pixels in from the bottom left.
      {1920, 1080, "uniform", 318.75f, 911.25f, {100, 100}},
      {2400, 1080, "uniform", 390, 0, {0, 640}},
      // 1000 x 667 from y 166: a click on the bar above lies above the design area.
      {1000, 1000, "uniform", 500, 100, {480, 640 + 66 * 640.0f / 667}},
      {1920, 1080, "exact", 192, 108, {96, 576}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.fit);
    options.headless = false;
    options.width = c.width;
    options.height = c.height;
    options.fit = c.fit;
    DesktopRunner runner(options);
    ASSERT_TRUE(runner.start(err)) << err.str();
    auto* window = static_cast<SDL_Window*>(bw::Director::instance().getView()->windowHandle());
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Brindlewood");
    InputSpy spy;
    spy.install();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event click{};
      click.type = type;
      click.button.button = SDL_BUTTON_LEFT;
      click.button.windowID = SDL_GetWindowID(window);
      click.button.x = static_cast<Sint32>(c.windowX);
      click.button.y = static_cast<Sint32>(c.windowY);
      SDL_PushEvent(&click);
    }
    runner.advanceFrame();
    ASSERT_EQ(spy.touches.size(), 2u);
    for (const auto& [phase, point] : spy.touches) {
      // Window positions are whole pixels: within one pixel's worth of design points.
      EXPECT_NEAR(point.x, c.design.x, 1.0f);
      EXPECT_NEAR(point.y, c.design.y, 1.0f);
    }
  }
}

}  // namespace
