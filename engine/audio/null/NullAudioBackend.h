#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "audio/AudioBackend.h"

namespace bw {

// The silent backend: no device, nothing sounds, but it keeps the bookkeeping a player's device
// would have, on the game clock: a one-shot sound plays for as long as its MP3 lasts (read from
// its header; a file whose length cannot be read plays until stopped), music plays until stopped
// (or to its end when not looping), and the volume is kept.
class NullAudioBackend : public AudioBackend {
 public:
  using Clock = std::function<double()>;  // seconds
  explicit NullAudioBackend(Clock clock);

  bool hasDevice() const override { return false; }

  bool playMusic(const std::string& fullPath, bool loop) override;
  void stopMusic() override { musicPlaying_ = false; }
  void setMusicVolume(float volume) override { musicVolume_ = volume; }
  bool isMusicPlaying() const override;
  float musicVolume() const { return musicVolume_; }
  const std::string& loadedMusic() const { return musicPath_; }
  double musicStartTime() const { return music_.start; }

  bool playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan,
                  float gain) override;
  void stopEffect(unsigned id) override { effects_.erase(id); }
  void stopAllEffects() override { effects_.clear(); }
  bool isEffectPlaying(unsigned id) const override;
  size_t playingEffectCount() const override;

 private:
  struct Sounding {
    double start = 0;
    std::optional<double> length;  // empty: until stopped
    bool loop = false;
    bool playingAt(double now) const { return loop || !length || now < start + *length; }
  };
  std::optional<double> lengthOf(const std::string& fullPath);

  Clock clock_;
  std::unordered_map<std::string, std::optional<double>> lengths_;  // by path, read once
  std::string musicPath_;
  Sounding music_;
  bool musicPlaying_ = false;
  float musicVolume_ = 1.0f;
  std::unordered_map<unsigned, Sounding> effects_;
};

}  // namespace bw
