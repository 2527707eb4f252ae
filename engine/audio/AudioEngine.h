#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace bw {

// One request made of the audio engine, as the automation interface prints it.
struct AudioRequest {
  double time = 0;   // game seconds
  std::string kind;  // "effect", "music", "stopMusic", "stopEffects", "volume"
  std::string file;
  bool loop = false;
  float value = 0;  // the volume of a "volume" request
};

class AudioBackend;

// Background music and effects. Every request is recorded; a backend plays it (SDL2_mixer) or
// stays silent. A missing or undecodable file is logged and nothing plays.
class AudioEngine {
 public:
  static AudioEngine& instance();
  // Chooses the backend: true = SDL2_mixer (falls back to silent, with a log line, without a
  // device); false = silent. Music that was playing goes on in the new backend. Call
  // useDevice(false) before SDL_Quit so that the device is closed while SDL is still up.
  void useDevice(bool device);
  bool hasDevice() const;
  // Whether the file really decodes as a sound (the asset checker asks this of every sound); the
  // reason in error when not. Needs no sound device.
  static bool canDecode(const std::string& fullPath, std::string* error);

  // The same track, already playing, goes on; after a stop it starts again from its loaded data.
  // A missing or undecodable file is logged, and then no music plays.
  void playBackgroundMusic(const std::string& file, bool loop);
  // Stops the track but keeps it loaded.
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float volume);  // 0..1 (clamped), at once
  float getBackgroundMusicVolume() const { return musicVolume_; }
  bool isBackgroundMusicPlaying() const;
  const std::string& getBackgroundMusicFile() const { return musicFile_; }

  // Answers the effect's id (never 0, unique), or 0 when nothing plays (a missing or undecodable
  // file, logged). Pan -1 (left) .. 1 (right), gain 0..1; SDL_mixer has no pitch, so a pitch other
  // than 1 is accepted and ignored.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();
  bool isEffectPlaying(unsigned id) const;
  size_t playingEffectCount() const;
  // The music and every effect hold where they are until unpaused; they still count as playing.
  void pauseOutput(bool paused);
  bool isOutputPaused() const { return paused_; }

  // Requests since the last take (the automation interface's "print sounds").
  std::vector<AudioRequest> takeRequests();
  const std::vector<AudioRequest>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }

  ~AudioEngine();

 private:
  AudioEngine();
  void record(const std::string& kind, const std::string& file, bool loop, float value);
  // The full path of an existing sound file, or empty (logged).
  std::string resolve(const std::string& file) const;

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioRequest> requests_;
  std::string musicFile_;
  bool musicLoop_ = false;
  float musicVolume_ = 1.0f;
  unsigned lastEffectId_ = 0;
  bool requestsDropped_ = false;
  bool paused_ = false;
};

}  // namespace bw
