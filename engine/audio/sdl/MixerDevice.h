#pragma once

#include <memory>
#include <string>

namespace bw {

// SDL's audio subsystem and an open SDL_mixer device, held for as long as the object lives.
class MixerDevice {
 public:
  // The player's device, through the audio driver SDL picks (or SDL_AUDIODRIVER names).
  static std::unique_ptr<MixerDevice> open(std::string* error);
  // For decoding only: SDL's dummy driver when SDL audio is not up yet (so no real device is
  // touched); when SDL audio is already up on some driver, that driver.
  static std::unique_ptr<MixerDevice> openForDecoding(std::string* error);
  // Whether some SDL_mixer device is open in this process.
  static bool isAnyOpen();

  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

 private:
  MixerDevice() = default;
  static std::unique_ptr<MixerDevice> openWith(bool forDecoding, std::string* error);
};

}  // namespace bw
