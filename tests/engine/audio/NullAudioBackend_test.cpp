/*
 * Checks how the silent audio backend follows playback on a clock the test supplies, so an hour
 * can pass without waiting. The backend asks the fixture's lambda for the time, and the tests move
 * it on by adding to `now` between calls. Music is judged by its recorded start time, effects by
 * whether they still count as playing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestEnv.h"
#include "audio/null/NullAudioBackend.h"

namespace bw {
namespace {

class NullAudioBackendTest : public testing::Test {
 protected:
  std::string sound(const std::string& name) const { return test::assetsDir() + "/sounds/" + name; }

  // Declared before `backend`, whose clock reads it: members are initialised in this order.
  double now = 100.0;
  NullAudioBackend backend{[this] { return now; }};
};

TEST_F(NullAudioBackendTest, VolumeChangesAndReplayingThePlayingTrackDoNotRestartIt) {
  ASSERT_TRUE(backend.playMusic(sound("bg.mp3"), true));
  now += 3;
  backend.setMusicVolume(0.0f);
  EXPECT_FLOAT_EQ(backend.musicVolume(), 0.0f);
  backend.setMusicVolume(1.0f);
  ASSERT_TRUE(backend.playMusic(sound("bg.mp3"), true));
  EXPECT_TRUE(backend.isMusicPlaying());
  EXPECT_DOUBLE_EQ(backend.musicStartTime(), 100.0);  // still the first start

  // Stopped, it stays loaded; played again, it starts over.
  backend.stopMusic();
  EXPECT_FALSE(backend.isMusicPlaying());
  EXPECT_EQ(backend.loadedMusic(), sound("bg.mp3"));
  now += 1;
  ASSERT_TRUE(backend.playMusic(sound("bg.mp3"), true));
  // 100 + 3 + 1: after a stop the track takes a new start time, unlike the replay above.
  EXPECT_DOUBLE_EQ(backend.musicStartTime(), 104.0);

  // Another track replaces it.
  now += 1;
  ASSERT_TRUE(backend.playMusic(sound("during-animation-of-movie.mp3"), true));
  EXPECT_EQ(backend.loadedMusic(), sound("during-animation-of-movie.mp3"));
  EXPECT_DOUBLE_EQ(backend.musicStartTime(), 105.0);
}

TEST_F(NullAudioBackendTest, SoundOfUnknownLengthPlaysUntilStopped) {
  const std::string folder = test::makeTempSubdir("null");
  const std::string odd = folder + "/odd.wav";
  // No length can be read from this text. The stream is a temporary, so the file is closed before
  // the backend opens it.
  std::ofstream(odd) << "RIFF....WAVE";
  ASSERT_TRUE(backend.playEffect(7, odd, false, 1, 0, 1));
  now += 3600;
  EXPECT_TRUE(backend.isEffectPlaying(7));
  backend.stopEffect(7);
  EXPECT_FALSE(backend.isEffectPlaying(7));
}

TEST_F(NullAudioBackendTest, EndedEffectsAreForgottenNotCounted) {
  for (unsigned id = 1; id <= 50; ++id) {
    ASSERT_TRUE(backend.playEffect(id, sound("selection.mp3"), false, 1, 0, 1));
    now += 1;  // each ends long before the next starts
  }
  // Asked after the last clock step, so effect 50 has ended too.
  EXPECT_EQ(backend.playingEffectCount(), 0u);
  EXPECT_TRUE(backend.playEffect(51, sound("selection.mp3"), false, 1, 0, 1));
  EXPECT_EQ(backend.playingEffectCount(), 1u);
}

}  // namespace
}  // namespace bw
