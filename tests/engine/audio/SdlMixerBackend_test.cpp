/*
 * Plays real sound files through SDL_mixer, first on a backend of the test's own and then through
 * the shared AudioEngine. The fixture switches the engine's device off, opens a fresh backend and
 * collects log lines, which is how failures and ignored settings are observed. Checks that depend
 * on playback moving on poll for it, because mixing runs in real time on its own. The engine tests
 * switch the device on and off themselves and share the engine's state, so they stop what they
 * started.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TestEnv.h"
#include "audio/AudioEngine.h"
#include "audio/sdl/SdlMixerBackend.h"
#include "base/Files.h"
#include "base/Log.h"

namespace bw {
namespace {

// The real SDL2_mixer backend on SDL's dummy audio driver (the test main sets
// SDL_AUDIODRIVER=dummy): real decoding and mixing, no loudspeaker.
class SdlMixerBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    AudioEngine::instance().useDevice(false);  // one mixer at a time
    std::string error;
    backend = SdlMixerBackend::open(&error);
    ASSERT_TRUE(backend) << error;
    logSink = addLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  // The sink captures `this`, so it has to go before the fixture does. The backend is destroyed
  // later, as a member, so nothing it logs while closing is collected.
  void TearDown() override { removeLogSink(logSink); }

  static std::string sound(const std::string& name) {
    return test::assetsDir() + "/sounds/" + name;
  }
  static std::string garbageFile() {
    // The extension and the leading "ID3", the mark of an MP3 tag, make this look like a real MP3;
    // only decoding shows that it is not.
    const std::string path = test::makeTempSubdir("sdl") + "/broken.mp3";
    std::ofstream(path) << "ID3 but then nothing a decoder could use at all";
    return path;
  }
  // Polls for up to five seconds of wall time: the dummy driver mixes in real time.
  static bool eventually(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the deadline, so a condition that came true during the final sleep still
    // counts.
    return condition();
  }
  bool logged(const std::string& text) const {
    for (const auto& line : logLines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<SdlMixerBackend> backend;
  std::vector<std::string> logLines;
  // Stays 0 when SetUp stops at its assertion; gtest runs TearDown even then.
  int logSink = 0;
};

TEST_F(SdlMixerBackendTest, PlaysARealMp3AsMusicAndKeepsItLoadedWhenStopped) {
  ASSERT_TRUE(backend->playMusic(sound("bg.mp3"), true));
  EXPECT_TRUE(backend->isMusicPlaying());
  EXPECT_EQ(backend->musicLoadCount(), 1);

  backend->stopMusic();
  EXPECT_FALSE(backend->isMusicPlaying());
  ASSERT_TRUE(backend->playMusic(sound("bg.mp3"), true));
  EXPECT_TRUE(backend->isMusicPlaying());
  EXPECT_EQ(backend->musicLoadCount(), 1);  // the same track, not read again

  ASSERT_TRUE(backend->playMusic(sound("during-animation-of-movie.mp3"), true));
  EXPECT_EQ(backend->musicLoadCount(), 2);
  EXPECT_TRUE(backend->isMusicPlaying());
}

TEST_F(SdlMixerBackendTest, VolumeAppliesAtOnceWithoutRestartingTheTrack) {
  ASSERT_TRUE(backend->playMusic(sound("bg.mp3"), true));
  Mix_Music* track = nullptr;  // SDL_mixer answers the playing track's position for null
  // The track has to be well past its beginning first: a restart would put the position back near
  // zero, below `before`, and the last check could tell.
  ASSERT_TRUE(eventually([&] { return Mix_GetMusicPosition(track) > 0.2; }));
  const double before = Mix_GetMusicPosition(track);

  backend->setMusicVolume(0.0f);
  // -1 asks SDL_mixer for the volume without changing it.
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  backend->setMusicVolume(0.5f);
  // Full volume is scaled by the headroom factor, not mapped to MIX_MAX_VOLUME itself. That
  // maximum is 128, so 0.5 gives 64 times kMixHeadroom, rounded to the nearest whole step.
  EXPECT_EQ(Mix_VolumeMusic(-1),
            std::lround(0.5f * SdlMixerBackend::kMixHeadroom * MIX_MAX_VOLUME));
  ASSERT_TRUE(backend->playMusic(sound("bg.mp3"), true));  // already playing: goes on
  EXPECT_TRUE(backend->isMusicPlaying());
  EXPECT_GE(Mix_GetMusicPosition(track), before);
}

TEST_F(SdlMixerBackendTest, EffectsPlayOnceOrLoopAndStopOneOrAll) {
  ASSERT_TRUE(backend->playEffect(1, sound("selection.mp3"), false, 1, 0, 1));
  ASSERT_TRUE(backend->playEffect(2, sound("drop.mp3"), true, 1, -0.5f, 0.5f));
  ASSERT_TRUE(backend->playEffect(3, sound("spray-sound.mp3"), true, 1, 1, 1));
  EXPECT_TRUE(backend->isEffectPlaying(2));
  // One cache entry for each of the three files.
  EXPECT_EQ(backend->cachedEffectCount(), 3u);

  // The 0.16 s click ends by itself; the loops go on.
  EXPECT_TRUE(eventually([&] { return !backend->isEffectPlaying(1); }));
  EXPECT_TRUE(backend->isEffectPlaying(2));
  EXPECT_EQ(backend->playingEffectCount(), 2u);

  backend->stopEffect(2);
  EXPECT_FALSE(backend->isEffectPlaying(2));
  EXPECT_TRUE(backend->isEffectPlaying(3));
  backend->stopAllEffects();
  EXPECT_EQ(backend->playingEffectCount(), 0u);

  // Played again, the decoded sound comes from the cache.
  ASSERT_TRUE(backend->playEffect(4, sound("drop.mp3"), true, 1, 0, 1));
  // Effect 4 repeats the file of effect 2, so the count stays at three. It also shows that
  // stopping the effects did not empty the cache.
  EXPECT_EQ(backend->cachedEffectCount(), 3u);
}

TEST_F(SdlMixerBackendTest, MoreLoopsThanChannelsAllPlay) {
  // SDL_mixer starts out with 8 channels, so 40 sounds at once need more to be allocated. They
  // loop so that none can end by itself before the count is taken.
  for (unsigned id = 1; id <= 40; ++id) {
    ASSERT_TRUE(backend->playEffect(id, sound("time-clock.mp3"), true, 1, 0, 1)) << id;
  }
  EXPECT_EQ(backend->playingEffectCount(), 40u);
  for (unsigned id = 1; id <= 40; ++id) EXPECT_TRUE(backend->isEffectPlaying(id)) << id;
}

TEST_F(SdlMixerBackendTest, UndecodableFileIsLoggedAndNothingPlays) {
  const std::string broken = garbageFile();
  EXPECT_FALSE(backend->playEffect(1, broken, false, 1, 0, 1));
  EXPECT_FALSE(backend->isEffectPlaying(1));
  // The log line has to name the file, or nobody could tell which sound is broken.
  EXPECT_TRUE(logged(broken));
  EXPECT_FALSE(backend->playMusic(broken, true));
  EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(SdlMixerBackendTest, PitchIsAcceptedAndIgnored) {
  // Looping keeps the effect alive until the next check, however slowly the test runs. The request
  // for 1.5 succeeds, and the log line is the only sign that it had no effect.
  EXPECT_TRUE(backend->playEffect(1, sound("drop.mp3"), true, 1.5f, 0, 1));
  EXPECT_TRUE(backend->isEffectPlaying(1));
  EXPECT_TRUE(logged("pitch"));
}

TEST(SdlMixerDecoding, RealGameSoundsDecodeAndBrokenOnesDoNot) {
  // With the engine's device off beforehand, a device found open at the end could only have been
  // left by canDecode.
  AudioEngine::instance().useDevice(false);
  std::string error;
  // Besides a plain name, these cover subfolders and a name with a space in it.
  for (const char* name :
       {"bg.mp3", "expressions/0.mp3", "when-she -awake.mp3", "allPubSounds/veltrix.mp3"}) {
    EXPECT_TRUE(AudioEngine::canDecode(test::assetsDir() + "/sounds/" + name, &error))
        << name << ": " << error;
  }
  const std::string folder = test::makeTempSubdir("decoding");
  const std::string broken = folder + "/broken.mp3";
  std::ofstream(broken) << "ID3 but then nothing a decoder could use at all";
  // Emptied so that any text found below comes from the broken file, not from an earlier call.
  error.clear();
  EXPECT_FALSE(AudioEngine::canDecode(broken, &error));
  EXPECT_FALSE(error.empty());
  // Decoding opened no device that stays open.
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // Mix_QuerySpec answers how many times the device has been opened; 0 means it is closed.
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
}

// Through the engine, as the desktop game runs with a sound device.
TEST(AudioEngineDevice, PlaysMusicAndEffectsThroughSdlMixer) {
  // The Files instance is shared by the whole process, so the path may be there already and stays
  // after this test.
  const auto& paths = Files::instance().searchPaths();
  if (std::find(paths.begin(), paths.end(), "sounds") == paths.end()) {
    Files::instance().addSearchPath("sounds");  // where "selection.mp3" is found
  }
  AudioEngine& audio = AudioEngine::instance();
  audio.useDevice(true);
  ASSERT_TRUE(audio.hasDevice());
  audio.setBackgroundMusicVolume(1.0f);
  audio.playBackgroundMusic("sounds/bg.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());

  std::set<unsigned> ids;
  // The first two names carry their folder; the last is bare and resolves through the search path
  // added above.
  for (const char* name : {"sounds/drop.mp3", "sounds/spray-sound.mp3", "selection.mp3"}) {
    const unsigned id = audio.playEffect(name, true);
    EXPECT_NE(id, 0u) << name;
    ids.insert(id);
  }
  // A set drops duplicates, so three entries mean three different ids.
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(audio.playingEffectCount(), 3u);
  // 0 is the answer for an effect that could not start, which is why the ids above must differ
  // from it.
  EXPECT_EQ(audio.playEffect("sounds/no-such-sound.mp3"), 0u);
  audio.stopAllEffects();
  EXPECT_EQ(audio.playingEffectCount(), 0u);

  // Switching the device off keeps the music going, silently.
  audio.useDevice(false);
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
}

TEST(AudioEngineDevice, WithoutADeviceFallsBackToSilenceWithALogLine) {
  AudioEngine& audio = AudioEngine::instance();
  // Off first, so that switching on below has to open a device under the driver name set there.
  audio.useDevice(false);
  std::vector<std::string> lines;
  const int sink = addLogSink([&](const std::string& line) { lines.push_back(line); });
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  audio.useDevice(true);
  // SDL reads this variable when its audio starts, so the bad name only has to last for the call
  // above. It is put back before any check, so that later tests find the dummy driver again.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  removeLogSink(sink);

  EXPECT_FALSE(audio.hasDevice());
  bool saidSo = false;
  for (const auto& line : lines)
    saidSo = saidSo || line.find("no sound device") != std::string::npos;
  EXPECT_TRUE(saidSo);
  // Silent, but the game still sees ids.
  EXPECT_NE(audio.playEffect("sounds/selection.mp3"), 0u);
  audio.stopAllEffects();
}

}  // namespace
}  // namespace bw
