/*
 * Checks the AudioEngine without a sound device, with game time moved on by a HeadlessDirector.
 * The engine keeps two things that the tests read separately: a list of the requests made to it,
 * and the state of what is playing now. A request for a missing file shows the difference, as it
 * is listed but plays nothing. The engine is a single shared instance, so SetUp has to bring it
 * back to a known state before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessDirector.h"
#include "TestEnv.h"
#include "audio/AudioEngine.h"
#include "base/Files.h"
#include "base/Log.h"
#include "scene/Director.h"

namespace bw {
namespace {

// The game finds names such as "selection.mp3" through the "sounds" search path.
void addSoundsSearchPath() {
  // The search paths are shared and this runs before each test, so the folder is added just once.
  const auto& paths = Files::instance().searchPaths();
  if (std::find(paths.begin(), paths.end(), "sounds") == paths.end()) {
    Files::instance().addSearchPath("sounds");
  }
}

// The silent backend, as headless runs and game tests use it, on the Director's clock.
class AudioEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    addSoundsSearchPath();
    audio.useDevice(false);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    audio.setBackgroundMusicVolume(1.0f);
    // Stopping and setting the volume are themselves recorded as requests, so the list is cleared
    // after them; otherwise tests that count requests would find extra ones.
    audio.clearRequests();
    logSink = addLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  // The sink captures this, so it must be removed before the fixture is destroyed.
  void TearDown() override { removeLogSink(logSink); }

  bool logged(const std::string& text) const {
    for (const auto& line : logLines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  test::HeadlessDirector headless;
  AudioEngine& audio = AudioEngine::instance();
  std::vector<std::string> logLines;
  int logSink = 0;
};

// Times are game time since the director started: 3 frames give 0.1 s and 33 give 1.1 s. Fields
// that a kind of request does not use stay empty, false or 0.
TEST_F(AudioEngineTest, RecordsEveryRequestWithItsKindFileLoopValueAndGameTime) {
  audio.playBackgroundMusic("sounds/bg.mp3", true);
  headless.frames(3);
  audio.playEffect("sounds/welcome.mp3");
  audio.playEffect("sounds/time-clock.mp3", true);
  headless.frames(30);
  audio.setBackgroundMusicVolume(0.25f);
  audio.stopAllEffects();
  audio.stopBackgroundMusic();

  const std::vector<AudioRequest> requests = audio.takeRequests();
  ASSERT_EQ(requests.size(), 6u);
  struct Expected {
    double time;
    const char* kind;
    const char* file;
    bool loop;
    float value;
  };
  const Expected expected[] = {
      {0.0, "music", "sounds/bg.mp3", true, 0},
      {0.1, "effect", "sounds/welcome.mp3", false, 0},
      {0.1, "effect", "sounds/time-clock.mp3", true, 0},
      {1.1, "volume", "", false, 0.25f},
      {1.1, "stopEffects", "", false, 0},
      {1.1, "stopMusic", "", false, 0},
  };
  for (size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(requests[i].time, expected[i].time, 1e-9);
    EXPECT_EQ(requests[i].kind, expected[i].kind);
    EXPECT_EQ(requests[i].file, expected[i].file);
    EXPECT_EQ(requests[i].loop, expected[i].loop);
    EXPECT_FLOAT_EQ(requests[i].value, expected[i].value);
  }
  // Taken means gone: the next "print sounds" shows only what came after.
  EXPECT_TRUE(audio.takeRequests().empty());
}

// An id of 0 means that the effect did not start. Music that cannot be found still replaces the
// old track, which leaves no file name and nothing playing.
TEST_F(AudioEngineTest, MissingFileIsLoggedPlaysNothingButIsStillRecorded) {
  EXPECT_EQ(audio.playEffect("sounds/no-such-sound.mp3"), 0u);
  EXPECT_TRUE(logged("sounds/no-such-sound.mp3"));
  EXPECT_EQ(audio.playingEffectCount(), 0u);

  audio.playBackgroundMusic("sounds/bg.mp3", true);
  audio.playBackgroundMusic("sounds/no-such-music.mp3", true);
  EXPECT_TRUE(logged("sounds/no-such-music.mp3"));
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());  // not the old track instead
  EXPECT_EQ(audio.getBackgroundMusicFile(), "");

  // A folder is not a sound either.
  EXPECT_EQ(audio.playEffect("sounds/expressions"), 0u);

  const auto requests = audio.takeRequests();
  // All four requests are listed although just one of them, bg.mp3 at index 1, could play; the
  // folder is the last.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].file, "sounds/no-such-sound.mp3");
  EXPECT_EQ(requests[2].kind, "music");
  EXPECT_EQ(requests[2].file, "sounds/no-such-music.mp3");
}

TEST_F(AudioEngineTest, NamesResolveThroughTheSearchPaths) {
  // "selection.mp3" lives in the sounds folder and is found through it.
  EXPECT_NE(audio.playEffect("selection.mp3"), 0u);
  // The space inside this name must survive the lookup.
  EXPECT_NE(audio.playEffect("sounds/when-she -awake.mp3"), 0u);
  EXPECT_FALSE(logged("cannot find"));
}

// Since 0 stands for failure, real ids must differ from it. No frames run in this test, so the
// one-shot effect still counts as playing beside the two loops.
TEST_F(AudioEngineTest, EffectIdsAreNonZeroUniqueAndStopOneOrAll) {
  const unsigned loopA = audio.playEffect("sounds/drop.mp3", true);
  const unsigned loopB = audio.playEffect("sounds/spray-sound.mp3", true);
  const unsigned once = audio.playEffect("sounds/selection.mp3");
  EXPECT_NE(loopA, 0u);
  EXPECT_NE(loopB, 0u);
  EXPECT_NE(once, 0u);
  EXPECT_NE(loopA, loopB);
  EXPECT_NE(loopB, once);
  EXPECT_NE(loopA, once);
  EXPECT_EQ(audio.playingEffectCount(), 3u);

  audio.stopEffect(loopA);
  EXPECT_FALSE(audio.isEffectPlaying(loopA));
  EXPECT_TRUE(audio.isEffectPlaying(loopB));
  EXPECT_EQ(audio.playingEffectCount(), 2u);

  audio.stopAllEffects();
  EXPECT_EQ(audio.playingEffectCount(), 0u);
  EXPECT_FALSE(audio.isEffectPlaying(loopB));
  // Ids are not reused after a stop.
  const unsigned next = audio.playEffect("sounds/drop.mp3", true);
  EXPECT_NE(next, 0u);
  // A fresh id matters because a caller may still hold an old one, and stopping by it would
  // otherwise hit the new sound.
  EXPECT_NE(next, loopA);
  EXPECT_NE(next, loopB);
  EXPECT_NE(next, once);
}

TEST_F(AudioEngineTest, OneShotEffectEndsWithItsSoundOnTheGameClockLoopsDoNot) {
  // The welcome line lasts a few seconds, the loop until it is stopped.
  const unsigned welcome = audio.playEffect("sounds/welcome.mp3");
  const unsigned loop = audio.playEffect("sounds/time-clock.mp3", true);
  // One second falls inside the welcome sound and eleven in all lie past its end. These are
  // stepped seconds, so the test does not wait for them.
  headless.seconds(1.0);
  EXPECT_TRUE(audio.isEffectPlaying(welcome));
  headless.seconds(10.0);
  EXPECT_FALSE(audio.isEffectPlaying(welcome));
  EXPECT_TRUE(audio.isEffectPlaying(loop));
  EXPECT_EQ(audio.playingEffectCount(), 1u);
}

TEST_F(AudioEngineTest, StoppedMusicStaysLoadedAndTheSameTrackGoesOnWhenPlayedAgain) {
  audio.playBackgroundMusic("sounds/bg.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Stopping keeps the file name, unlike a failed play, which empties it.
  EXPECT_EQ(audio.getBackgroundMusicFile(), "sounds/bg.mp3");
  audio.playBackgroundMusic("sounds/bg.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());

  // Music "off" is a volume of 0: the track keeps playing, silent, and comes back at 1.
  headless.seconds(20.0);
  audio.setBackgroundMusicVolume(0.0f);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
  audio.setBackgroundMusicVolume(1.0f);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());

  // A different file replaces the current track without a stop in between.
  audio.playBackgroundMusic("sounds/during-animation-of-movie.mp3", true);
  EXPECT_EQ(audio.getBackgroundMusicFile(), "sounds/during-animation-of-movie.mp3");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

// With loop off, 65 s is still inside the 72 s track and 75 s is past it.
TEST_F(AudioEngineTest, MusicPlayedOnceEndsWithTheTrack) {
  audio.playBackgroundMusic("sounds/bg.mp3", false);
  headless.seconds(65.0);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  headless.seconds(10.0);  // the track is 72 s
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// Values outside the range move to the nearest bound. NaN compares false with both bounds, so a
// plain pair of comparisons could let it through; it must become 0.
TEST_F(AudioEngineTest, VolumeIsKeptBetweenZeroAndOne) {
  struct Case {
    float asked;
    float kept;
  };
  const Case cases[] = {{0.5f, 0.5f},  {0.0f, 0.0f}, {1.0f, 1.0f},
                        {-0.5f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // Cleared per row so that the check for exactly one request sees this row's call alone.
    audio.clearRequests();
    audio.setBackgroundMusicVolume(c.asked);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept);
    const auto requests = audio.takeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, "volume");
    // The request holds the volume that was kept, not the one asked for: 3 is recorded as 1.
    EXPECT_FLOAT_EQ(requests[0].value, c.kept);
  }
}

TEST_F(AudioEngineTest, CanDecodeARealSoundButNotGarbageOrNothing) {
  std::string error;
  EXPECT_TRUE(AudioEngine::canDecode(test::assetsDir() + "/sounds/welcome.mp3", &error)) << error;

  const std::string folder = test::makeTempSubdir("decode");
  const std::string garbage = folder + "/garbage.mp3";
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before it is decoded.
  std::ofstream(garbage) << "this is not a sound at all, just some words in a file";
  error.clear();
  EXPECT_FALSE(AudioEngine::canDecode(garbage, &error));
  EXPECT_FALSE(error.empty());

  // Emptied again so that a message left from the garbage file cannot pass for one about the
  // missing file.
  error.clear();
  EXPECT_FALSE(AudioEngine::canDecode(folder + "/missing.mp3", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace bw
