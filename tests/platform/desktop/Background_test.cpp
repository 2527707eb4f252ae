#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <sstream>

#include "action/Actions.h"
#include "action/Scheduler.h"
#include "audio/AudioEngine.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "platform/desktop/DesktopRunner.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/TestEnv.h"

namespace {

SDL_Event windowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event appEvent(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// Leaving sends the app to the background: the frame loop stops and the game's clock, actions and
// timers stand still; coming back, they go on from the same point.
void expectClockHeldWhileAway(SDL_Event leave, SDL_Event back) {
  Options options;
  options.dataDir = bw::test::makeTempSubdir("background-data");
  options.seed = 3;
  DesktopRunner runner(options);
  std::ostringstream err;
  ASSERT_TRUE(runner.start(err)) << err.str();
  auto& director = bw::Director::instance();
  int fired = 0;
  // A timer of the director's own: the first scenes come and go (and stop their actions)
  // meanwhile.
  int clockTarget = 0;
  director.getScheduler().schedule([&fired](float) { ++fired; }, &clockTarget, 0, 0, 0.5f, false,
                                   "clock");

  for (int i = 0; i < 10; ++i) runner.advanceFrame();
  const double before = director.getGameTime();
  SDL_PushEvent(&leave);
  for (int i = 0; i < 30; ++i) runner.advanceFrame();
  EXPECT_FALSE(director.isAnimating());
  EXPECT_DOUBLE_EQ(director.getGameTime(), before);
  EXPECT_EQ(fired, 0);

  SDL_PushEvent(&back);
  for (int i = 0; i < 6; ++i) runner.advanceFrame();
  EXPECT_TRUE(director.isAnimating());
  EXPECT_EQ(fired, 1);  // 10 frames before, 5 after: the 15th frame of 0.5 s
  EXPECT_GT(director.getGameTime(), before);
  bw::Files::instance().setWritablePath(bw::test::tempDir());
  bw::Settings::instance().open(bw::test::tempDir() + "/settings.json");
}

TEST(Background, MinimisedWindowHoldsTheClockAndRestoredGoesOn) {
  expectClockHeldWhileAway(windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                           windowEvent(SDL_WINDOWEVENT_RESTORED));
}

TEST(Background, PhoneAppInTheBackgroundHoldsTheClockAndBackInFrontGoesOn) {
  expectClockHeldWhileAway(appEvent(SDL_APP_WILLENTERBACKGROUND),
                           appEvent(SDL_APP_DIDENTERFOREGROUND));
}

// A minimised window holds the music and the effects where they are, and they go on when it is
// restored; a phone's system pauses the app's sound itself, so the runner leaves it alone there.
TEST(Background, MinimisedWindowPausesTheSoundAndRestoredGoesOn) {
  const struct {
    SDL_Event leave;
    SDL_Event back;
    bool pausedHere;
  } cases[] = {
      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED), true},
      {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN), true},
      {appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND), false},
  };
  for (const auto& c : cases) {
    Options options;
    options.dataDir = bw::test::makeTempSubdir("background-sound");
    options.seed = 3;
    DesktopRunner runner(options);
    std::ostringstream err;
    ASSERT_TRUE(runner.start(err)) << err.str();
    auto& audio = bw::AudioEngine::instance();
    ASSERT_TRUE(audio.hasDevice());
    audio.playBackgroundMusic("sounds/bg.mp3", true);
    ASSERT_NE(audio.playEffect("sounds/bg.mp3", true), 0u);
    runner.advanceFrame();
    ASSERT_EQ(Mix_PausedMusic(), 0);

    SDL_Event leave = c.leave;
    SDL_PushEvent(&leave);
    runner.advanceFrame();
    EXPECT_EQ(Mix_PausedMusic() == 1, c.pausedHere) << int(c.leave.window.event);
    EXPECT_EQ(Mix_Paused(-1) > 0, c.pausedHere);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // held, not stopped

    SDL_Event back = c.back;
    SDL_PushEvent(&back);
    runner.advanceFrame();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
  }
  bw::Files::instance().setWritablePath(bw::test::tempDir());
  bw::Settings::instance().open(bw::test::tempDir() + "/settings.json");
}

}  // namespace
