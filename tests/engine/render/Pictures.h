#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "render/PictureFile.h"
#include "render/Renderer.h"

namespace bw::test {

// Writes a PNG through SDL_image, with each pixel from `pixel(x, y)` (y from the top).
inline bool writePicture(const std::string& path, int width, int height,
                         const std::function<Color4B(int x, int y)>& pixel) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      const Color4B c = pixel(x, y);
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return written;
}

// The header of a packed picture (docs/picture-files.md) before `payload`, the op stream.
inline std::string packedPicture(int width, int height, unsigned flags, const std::string& payload,
                                 uint32_t checksum = 0) {
  std::string file = "BWPK";
  auto put = [&file](uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) file.push_back(static_cast<char>((value >> (8 * k)) & 0xff));
  };
  put(1, 2);
  put(flags, 2);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(static_cast<uint32_t>(payload.size()), 4);
  put(checksum, 4);
  return file + payload;
}

// The stored pixels as one run of literals per row (the simplest stream there is), with the
// checksum and the opaque flag the pipeline would give them.
inline std::string packedLiterals(int width, int height, const std::vector<uint8_t>& stored,
                                  bool premultiplied) {
  std::string payload;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; x += 63) {
      const int n = std::min(63, width - x);
      payload.push_back(static_cast<char>(3 << 6 | n));
      payload.append(reinterpret_cast<const char*>(stored.data()) + (y * width + x) * 4, n * 4);
    }
  }
  bool opaque = true;
  for (size_t k = 3; k < stored.size(); k += 4) opaque = opaque && stored[k] == 255;
  return packedPicture(width, height, (opaque ? 1u : 0u) | (premultiplied ? 2u : 0u), payload,
                       PictureFile::adler32(stored.data(), stored.size()));
}

inline bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// The four-colour test picture: red top left, green top right, blue bottom left, white bottom
// right (as the picture is seen, y from the top), each quadrant `side` pixels square.
inline Color4B quadrantColour(int x, int y, int side) {
  const bool right = x >= side, bottom = y >= side;
  if (!bottom) return right ? Color4B{0, 255, 0, 255} : Color4B{255, 0, 0, 255};
  return right ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 255, 255};
}

// A read-back frame, addressed in pixels from the top left.
struct Frame {
  std::string rgba;
  int width = 0;
  int height = 0;
  Color4B at(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {static_cast<uint8_t>(rgba[i]), static_cast<uint8_t>(rgba[i + 1]),
            static_cast<uint8_t>(rgba[i + 2]), static_cast<uint8_t>(rgba[i + 3])};
  }
  static Frame read(Renderer& renderer) {
    Frame frame;
    renderer.readPixels(frame.rgba, frame.width, frame.height);
    return frame;
  }
};

inline bool near(const Color4B& a, const Color4B& b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(const Color4B& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ", " + std::to_string(c.a) + ")";
}

}  // namespace bw::test

// A frame's pixel within `tolerance` of a colour, naming both when it is not.
#define EXPECT_PIXEL_NEAR(frame, x, y, colour, tolerance)                                   \
  EXPECT_TRUE(bw::test::near((frame).at(x, y), colour, tolerance))                          \
      << "pixel (" << (x) << ", " << (y) << ") is " << bw::test::describe((frame).at(x, y)) \
      << ", expected " << bw::test::describe(colour)
