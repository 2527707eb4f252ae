#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bw {

// Leaves new elements uninitialised: a decoded picture's buffer is written in full, so zeroing it
// first would only cost a pass over the memory.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};
using PixelBuffer = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

// The game's packed pictures (docs/picture-files.md): a 24-byte header with the size and the
// opaque flag, then the pixels in runs. Decoding is a plain loop: copies and fills, no entropy
// coder, so it runs at memory speed.
class PictureFile {
 public:
  static constexpr const char* kExtension = ".bwp";
  static constexpr size_t kHeaderSize = 24;

  struct Info {
    int width = 0;
    int height = 0;
    bool opaque = false;         // every pixel's alpha is 255
    bool premultiplied = false;  // colours stored multiplied by their alpha
    uint32_t payloadBytes = 0;
    uint32_t checksum = 0;  // Adler-32 of the pixels as stored
  };

  // How the decoded pixels are handed over: RGBA bytes, with straight or premultiplied colour.
  enum class Colour { Straight, Premultiplied };

  // The header of a packed picture; false and the reason when the bytes are not one (or its size
  // is out of reach).
  static bool readHeader(const void* data, size_t size, Info& info, std::string& error);
  // Width x height x 4 bytes into `pixels`; false and the reason when the file is damaged: every
  // count and offset is checked, so no input reads or writes outside the buffers.
  static bool decode(const void* data, size_t size, Colour colour, PixelBuffer& pixels,
                     std::string& error);
  // Everything decode checks, and also the checksum, the opaque flag and that no premultiplied
  // colour exceeds its alpha (the asset checker).
  static bool verify(const void* data, size_t size, std::string& error);

  static uint32_t adler32(const uint8_t* bytes, size_t size);

  // The largest side a packed picture may have (the header is refused beyond it).
  static constexpr int kMaxSide = 8192;
};

}  // namespace bw
