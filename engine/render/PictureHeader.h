#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

// What a picture file's header says, read without unpacking any pixel.
struct PictureHeader {
  enum class Format { Unknown, Png, Jpeg, Gif, Bmp };
  Format format = Format::Unknown;
  uint32_t width = 0;
  uint32_t height = 0;
};

// The largest picture a use can show: wider, higher or with more pixels, it is refused unread.
struct PictureLimits {
  uint32_t maxWidth = 2048;
  uint32_t maxHeight = 2048;
  uint64_t maxPixels = 2048u * 2048u;  // 16 MB of RGBA
};

// Reads the format and size from the first bytes of a picture file. Format Unknown when the bytes
// are no PNG, JPEG, GIF or BMP header or the header is cut short.
PictureHeader readPictureHeader(const uint8_t* data, size_t size);

// Empty when the header names a known format within the limits; otherwise why not.
std::string checkPictureHeader(const PictureHeader& header, const PictureLimits& limits);

// A picture decoded into RGBA8 rows from the top. Made on any thread.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Reads a picture file (at most `maxFileBytes`), checks its header against the limits and only
// then decodes it, with the decoder of the format its header names. False, with the reason, when
// any step refuses. Safe off the main thread.
bool decodePictureFile(const std::string& path, const PictureLimits& limits, size_t maxFileBytes,
                       DecodedPicture& out, std::string& reason);

class Texture;
// A texture of decoded pixels on the view's renderer (or the shared offscreen one before any view
// exists). Main thread; null and a log line when it cannot be made.
Texture* createTexture(const DecodedPicture& picture, const std::string& name);

// The header check alone, on the file's first bytes (JPEG headers may sit behind metadata, so up
// to `maxFileBytes` are read).
bool checkPictureFile(const std::string& path, const PictureLimits& limits, size_t maxFileBytes,
                      std::string& reason);

}  // namespace bw
