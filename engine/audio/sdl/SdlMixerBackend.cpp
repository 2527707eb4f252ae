/*
 * Plays music and effects on an SDL_mixer device and tracks which effect id sits on which channel.
 * An effect is decoded once into chunks_, given a free channel, set to its level and pan, started,
 * and only then recorded in channelEffect_. Queries and stops go back from id to channel through
 * channelOf, which also asks the mixer whether the channel still plays, because the entries of
 * sounds that ended by themselves stay behind. Id 0 marks a channel with no effect.
 */
#include "audio/sdl/SdlMixerBackend.h"

#include <algorithm>
#include <cmath>

#include "base/Files.h"
#include "base/Log.h"

namespace bw {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;  // beyond this a new effect is refused, not mixed

// Every level scaled by the mix's headroom, so that the music and a few effects at their peaks
// add up below full scale (the sounds themselves are made to fixed loudness and peak ceilings).
int mixerLevel(float unit) {
  if (!(unit > 0.0f)) return 0;  // also NaN
  // A level of 1 gives 0.6 * 128 = 76.8, rounded to 77; anything above 1 is held there.
  return static_cast<int>(
      std::lround(std::min(unit, 1.0f) * SdlMixerBackend::kMixHeadroom * MIX_MAX_VOLUME));
}

// Decodes a whole sound file. The file is opened and closed here, not by the mixer: the mixer
// loses its handle on some refusals (a file shorter than a sound's header).
Mix_Chunk* decodeChunk(const std::string& fullPath) {
  SDL_RWops* file = Files::instance().openForReading(fullPath);
  if (!file) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  return chunk;
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string* error) {
  auto device = MixerDevice::open(error);
  if (!device) return nullptr;
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(device)));
}

bool SdlMixerBackend::canDecode(const std::string& fullPath, std::string* error) {
  std::unique_ptr<MixerDevice> forDecoding;
  if (!MixerDevice::isAnyOpen()) {
    forDecoding = MixerDevice::openForDecoding(error);
    if (!forDecoding) return false;
  }
  // Declared after forDecoding, so the chunk is freed before a mixer opened here closes.
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk(decodeChunk(fullPath));
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return false;
  }
  if (chunk->alen == 0) {
    if (error) *error = "it holds no sound";
    return false;
  }
  return true;
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<MixerDevice> device) : device_(std::move(device)) {
  // The table is sized by what the mixer granted, so its indexes match the mixer's channels.
  channelEffect_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

SdlMixerBackend::~SdlMixerBackend() {
  // Nothing may still be mixing a chunk or the track when they are freed.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_.reset();
  chunks_.clear();
}

bool SdlMixerBackend::playMusic(const std::string& fullPath, bool loop) {
  // A loaded track that has stopped, or is asked for with another loop setting, starts again below
  // without being read again.
  if (music_ && fullPath == musicPath_) {
    if (Mix_PlayingMusic() && loop == musicLoop_) return true;
  } else {
    Mix_HaltMusic();
    music_.reset();
    // Cleared before loading, so a failed load leaves no path that claims a loaded track.
    musicPath_.clear();
    SDL_RWops* file = Files::instance().openForReading(fullPath);
    // The 1 hands the file to the mixer, which reads from it while playing and closes it itself.
    if (file) music_.reset(Mix_LoadMUS_RW(file, 1));
    if (!music_) {
      log("cannot decode sound file %s: %s", fullPath.c_str(), Mix_GetError());
      return false;
    }
    musicPath_ = fullPath;
    ++musicLoads_;
  }
  Mix_VolumeMusic(mixerLevel(musicVolume_));
  // Music counts plays, so 1 is once; the chunk call in playEffect counts repeats, where once is
  // 0.
  if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
    log("cannot play sound file %s: %s", fullPath.c_str(), Mix_GetError());
    return false;
  }
  musicLoop_ = loop;
  if (paused_) Mix_PauseMusic();
  return true;
}

void SdlMixerBackend::stopMusic() { Mix_HaltMusic(); }

void SdlMixerBackend::setPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix_PauseMusic();
    Mix_Pause(-1);
  } else {
    Mix_ResumeMusic();
    Mix_Resume(-1);
  }
}

void SdlMixerBackend::setMusicVolume(float volume) {
  musicVolume_ = volume;
  Mix_VolumeMusic(mixerLevel(volume));
}

bool SdlMixerBackend::isMusicPlaying() const { return music_ && Mix_PlayingMusic() != 0; }

Mix_Chunk* SdlMixerBackend::chunkFor(const std::string& fullPath) {
  const auto cached = chunks_.find(fullPath);
  // Failures are not cached, so a file that did not decode is tried again at the next request.
  if (cached != chunks_.end()) return cached->second.get();
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk(decodeChunk(fullPath));
  if (!chunk) {
    log("cannot decode sound file %s: %s", fullPath.c_str(), Mix_GetError());
    return nullptr;
  }
  return chunks_.emplace(fullPath, std::move(chunk)).first->second.get();
}

int SdlMixerBackend::freeChannel() {
  // A paused channel still counts as playing, so it is not handed out.
  const int channel = Mix_GroupAvailable(-1);
  if (channel >= 0) return channel;
  const int count = static_cast<int>(channelEffect_.size());
  if (count >= kMostChannels) return -1;
  // Doubling goes 16, 32, 64, 128, 256; the first added channel has the old count as its index, so
  // that is the one handed out.
  channelEffect_.resize(
      static_cast<size_t>(Mix_AllocateChannels(std::min(count * 2, kMostChannels))), 0);
  return static_cast<int>(channelEffect_.size()) > count ? count : -1;
}

bool SdlMixerBackend::playEffect(unsigned id, const std::string& fullPath, bool loop, float pitch,
                                 float pan, float gain) {
  if (pitch != 1.0f && !pitchWarned_) {
    log("sound pitch is not supported: effects play at their own pitch");
    pitchWarned_ = true;
  }
  Mix_Chunk* chunk = chunkFor(fullPath);
  if (!chunk) return false;
  const int channel = freeChannel();
  if (channel < 0) {
    log("too many sounds at once: %s not played", fullPath.c_str());
    return false;
  }
  // Level and pan are set before the start, so the sound does not begin with those of the
  // channel's previous effect.
  Mix_Volume(channel, mixerLevel(gain));
  // Panning stays on a channel until changed, so every effect sets its own (255, 255 = none).
  const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  // The side panned towards stays full and the other fades: pan 0.5 gives left 128 and right 255.
  const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
  const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
  Mix_SetPanning(channel, left, right);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log("cannot play sound file %s: %s", fullPath.c_str(), Mix_GetError());
    return false;
  }
  // The earlier Mix_Pause(-1) did not reach a channel started since, so it is paused on its own.
  if (paused_) Mix_Pause(channel);
  channelEffect_[static_cast<size_t>(channel)] = id;
  return true;
}

int SdlMixerBackend::channelOf(unsigned id) const {
  if (id == 0) return -1;
  for (size_t channel = 0; channel < channelEffect_.size(); ++channel) {
    if (channelEffect_[channel] == id && Mix_Playing(static_cast<int>(channel))) {
      return static_cast<int>(channel);
    }
  }
  return -1;
}

void SdlMixerBackend::stopEffect(unsigned id) {
  const int channel = channelOf(id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelEffect_[static_cast<size_t>(channel)] = 0;
}

void SdlMixerBackend::stopAllEffects() {
  Mix_HaltChannel(-1);
  std::fill(channelEffect_.begin(), channelEffect_.end(), 0u);
}

bool SdlMixerBackend::isEffectPlaying(unsigned id) const { return channelOf(id) >= 0; }

size_t SdlMixerBackend::playingEffectCount() const {
  size_t count = 0;
  for (size_t channel = 0; channel < channelEffect_.size(); ++channel) {
    if (channelEffect_[channel] != 0 && Mix_Playing(static_cast<int>(channel))) ++count;
  }
  return count;
}

}  // namespace bw
