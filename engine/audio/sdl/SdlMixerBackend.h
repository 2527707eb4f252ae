#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/sdl/MixerDevice.h"

namespace bw {

// Plays through SDL2_mixer: the music as one Mix_Music, each effect as a cached Mix_Chunk on a
// mixer channel. SDL_mixer cannot change the pitch of a chunk, so a pitch other than 1 is accepted
// and ignored (logged once). Pan runs from -1 (left) to 1 (right); gain from 0 to 1.
class SdlMixerBackend : public AudioBackend {
 public:
  // What a level of 1 plays at: about -4.4 dB, the room the mix keeps above its loudest sounds.
  static constexpr float kMixHeadroom = 0.6f;

  // Opens SDL audio and the mixer; null, with the reason, when there is no device.
  static std::unique_ptr<SdlMixerBackend> open(std::string* error);
  // Decodes the whole file as an effect would be decoded; false with the reason when it does not
  // decode or holds no sound. Opens a mixer on SDL's dummy driver for the time it takes when none
  // is open.
  static bool canDecode(const std::string& fullPath, std::string* error);

  ~SdlMixerBackend() override;

  bool hasDevice() const override { return true; }

  bool playMusic(const std::string& fullPath, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  bool isMusicPlaying() const override;
  // How many times a track has been read from a file (a track played again is not read again).
  int musicLoadCount() const { return musicLoads_; }

  bool playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch, float pan,
                  float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  bool isEffectPlaying(unsigned id) const override;
  size_t playingEffectCount() const override;
  void setPaused(bool paused) override;
  size_t cachedEffectCount() const { return chunks_.size(); }

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
  };
  struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };

  explicit SdlMixerBackend(std::unique_ptr<MixerDevice> device);
  Mix_Chunk* chunkFor(const std::string& fullPath);
  int freeChannel();
  int channelOf(unsigned id) const;  // -1 when the effect is not playing

  // Declared first so that it closes last, after every chunk and the music are freed.
  std::unique_ptr<MixerDevice> device_;
  std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
  std::vector<unsigned> channelEffect_;  // the id of the effect last started on each channel
  std::unique_ptr<Mix_Music, MusicFree> music_;
  std::string musicPath_;
  bool musicLoop_ = false;
  bool paused_ = false;
  int musicLoads_ = 0;
  float musicVolume_ = 1.0f;
  bool pitchWarned_ = false;
};

}  // namespace bw
