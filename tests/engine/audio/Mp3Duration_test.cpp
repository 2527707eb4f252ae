#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "audio/Mp3Duration.h"
#include "audio/sdl/MixerDevice.h"

namespace bw {
namespace {

// What the decoder really makes of the file, in seconds.
double decodedSeconds(const std::string& path) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return -1;
  const double seconds =
      double(chunk->alen) / (frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
  Mix_FreeChunk(chunk);
  return seconds;
}

std::vector<char> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Mp3Duration, MatchesTheDecodedLengthOfTheGameSounds) {
  std::string error;
  const auto device = MixerDevice::openForDecoding(&error);
  ASSERT_TRUE(device) << error;
  // The music tracks carry an Info frame, the short effects are plain constant bit rate.
  for (const char* name : {"bg.mp3", "during-animation-of-movie.mp3", "selection.mp3",
                           "welcome.mp3", "expressions/3.mp3"}) {
    SCOPED_TRACE(name);
    const std::string path = test::assetsDir() + "/sounds/" + name;
    const auto estimate = mp3DurationSeconds(path);
    ASSERT_TRUE(estimate.has_value());
    // The encoder adds a little padding at either end: within a tenth of a second.
    EXPECT_NEAR(*estimate, decodedSeconds(path), 0.1);
  }
}

TEST(Mp3Duration, SkipsAnId3TagAndRefusesWhatIsNotAnMp3) {
  const std::string folder = test::makeTempSubdir("mp3");
  const std::string plain = test::assetsDir() + "/sounds/welcome.mp3";
  const auto plainSeconds = mp3DurationSeconds(plain);
  ASSERT_TRUE(plainSeconds.has_value());

  // A 300-byte ID3v2 tag (syncsafe size 0x00 0x00 0x02 0x2C = 300) in front of the same audio.
  std::vector<char> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 2, 0x2C};
  tagged.resize(10 + 300, 0);
  const auto audio = bytesOf(plain);
  tagged.insert(tagged.end(), audio.begin(), audio.end());
  const std::string taggedPath = folder + "/tagged.mp3";
  std::ofstream(taggedPath, std::ios::binary).write(tagged.data(), std::streamsize(tagged.size()));
  const auto taggedSeconds = mp3DurationSeconds(taggedPath);
  ASSERT_TRUE(taggedSeconds.has_value());
  EXPECT_NEAR(*taggedSeconds, *plainSeconds, 1e-9);

  const std::string words = folder + "/words.mp3";
  std::ofstream(words) << "no frames in here, only words";
  EXPECT_FALSE(mp3DurationSeconds(words).has_value());
  const std::string empty = folder + "/empty.mp3";
  std::ofstream{empty};
  EXPECT_FALSE(mp3DurationSeconds(empty).has_value());
  EXPECT_FALSE(mp3DurationSeconds(folder + "/missing.mp3").has_value());
  // A tag that claims more than the file holds.
  const std::string onlyTag = folder + "/only-tag.mp3";
  std::ofstream(onlyTag, std::ios::binary).write(tagged.data(), 10);
  EXPECT_FALSE(mp3DurationSeconds(onlyTag).has_value());
}

}  // namespace
}  // namespace bw
