#include "audio/sdl/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace bw {

namespace {
// The game's sounds are 22050 Hz; stereo so that effects can be panned.
constexpr int kFrequency = 22050;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Closing a device waits for its mixing thread, about two buffers: a device that only decodes
// (the asset checker opens one for each file) takes a small buffer so that closing is quick.
constexpr int kDecodingBufferFrames = 128;

void setError(std::string* error, const char* what) {
  if (error) *error = std::string(what) + ": " + SDL_GetError();
}
}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(std::string* error) {
  return openWith(false, error);
}

std::unique_ptr<MixerDevice> MixerDevice::openForDecoding(std::string* error) {
  return openWith(true, error);
}

bool MixerDevice::isAnyOpen() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

std::unique_ptr<MixerDevice> MixerDevice::openWith(bool forDecoding, std::string* error) {
  int initialised = 0;
  if (forDecoding && SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  } else {
    initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  if (initialised != 0) {
    setError(error, "SDL audio");
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3);
  const int bufferFrames = forDecoding ? kDecodingBufferFrames : kBufferFrames;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, bufferFrames) != 0) {
    setError(error, "SDL_mixer");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<MixerDevice>(new MixerDevice());
}

MixerDevice::~MixerDevice() {
  Mix_CloseAudio();
  // SDL_mixer counts its opens; its decoders go only with the last one.
  if (!isAnyOpen()) Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace bw
