#pragma once

#include <cstddef>
#include <string>

namespace bw {

// What actually sounds (or stays silent) behind the AudioEngine. Paths are full paths that exist;
// the engine has already resolved the name, recorded the request and chosen the effect's id.
// A backend that cannot play a file logs a line naming it and answers false.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual bool hasDevice() const = 0;

  // The same track, already playing, goes on; the same track, stopped, starts again from its
  // loaded data; another track replaces it.
  virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
  // Stops the track and keeps it loaded.
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;  // 0..1
  virtual bool isMusicPlaying() const = 0;

  virtual bool playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch,
                          float pan, float gain) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual bool isEffectPlaying(unsigned id) const = 0;
  virtual size_t playingEffectCount() const = 0;
  // Holds everything that sounds where it is, and lets it go on (a minimised window). What is
  // started while paused waits too. Silent backends have nothing to hold.
  virtual void setPaused(bool) {}
};

}  // namespace bw
