/*
 * Vets picture files by their headers before any decoder sees them, then unpacks the accepted ones
 * into RGBA rows. The file is read into memory up to a byte limit, its leading bytes pick a format
 * parser, and the size found there is held against the caller's limits. Only then does SDL_image
 * decode those same bytes, and the result must have the size the header gave. Each step that
 * refuses leaves a reason, and the later steps are skipped. Making the texture is a separate call,
 * so the reading and decoding can run on another thread.
 */
#include "render/PictureHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "render/RenderDevice.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"

namespace bw {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t bigEndian16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t littleEndian16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }
uint32_t littleEndian32(const uint8_t* p) {
  return littleEndian16(p) | (littleEndian16(p + 2) << 16);
}

PictureHeader pngHeader(const uint8_t* data, size_t size) {
  // Signature, then the first chunk, which must be IHDR: length 13, width, height.
  PictureHeader header;
  // The height ends at byte 23, so 24 bytes cover every read here. A refused header goes back with
  // format Unknown, which checkPictureHeader turns down.
  if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return header;
  header.format = PictureHeader::Format::Png;
  header.width = bigEndian32(data + 16);
  header.height = bigEndian32(data + 20);
  return header;
}

PictureHeader jpegHeader(const uint8_t* data, size_t size) {
  // Segments after SOI until a start-of-frame marker, which holds the height and the width.
  PictureHeader header;
  // The caller has matched FF D8, so the first segment starts at byte 2.
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return header;
    const uint8_t marker = data[at + 1];
    // Moves one byte only: the second FF may itself be the start of the marker.
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;  // markers without a length
      continue;
    }
    const uint32_t length = bigEndian16(data + at + 2);
    // The length counts its own two bytes, so anything below 2 is malformed.
    if (length < 2) return header;
    // C4, C8 and CC sit in the same range but are not frame headers: Huffman tables, a reserved
    // code and arithmetic coding settings.
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // Length, precision, height and width take 7 bytes, and the width's last byte is at + 8. The
      // height is stored before the width.
      if (at + 9 > size || length < 7) return header;
      header.format = PictureHeader::Format::Jpeg;
      header.height = bigEndian16(data + at + 5);
      header.width = bigEndian16(data + at + 7);
      return header;
    }
    if (marker == 0xD9 || marker == 0xDA) return header;  // end of image, scan: no frame size
    // Two bytes of marker plus the length: a segment at 2 with length 16 puts the next marker at
    // 20.
    at += 2 + length;
  }
  return header;
}

PictureHeader gifHeader(const uint8_t* data, size_t size) {
  PictureHeader header;
  // The screen size fills bytes 6 to 9, low byte first.
  if (size < 10) return header;
  header.format = PictureHeader::Format::Gif;
  header.width = littleEndian16(data + 6);
  header.height = littleEndian16(data + 8);
  return header;
}

PictureHeader bmpHeader(const uint8_t* data, size_t size) {
  PictureHeader header;
  // With the longer header the height ends at byte 25; the old one needs less, but both are held
  // to 26 bytes.
  if (size < 26) return header;
  const uint32_t infoSize = littleEndian32(data + 14);
  if (infoSize == 12) {  // the oldest header: 16-bit sizes
    header.width = littleEndian16(data + 18);
    header.height = littleEndian16(data + 20);
  } else {
    // Signed; a negative height means rows from the top.
    const auto width = static_cast<int32_t>(littleEndian32(data + 18));
    const auto height = static_cast<int32_t>(littleEndian32(data + 22));
    // INT32_MIN has no positive counterpart in 32 bits, so it must go before the negation below. A
    // height of -600 becomes 600.
    if (width < 0 || height == INT32_MIN) return header;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height < 0 ? -height : height);
  }
  // Set last, so a header refused above stays Unknown.
  header.format = PictureHeader::Format::Bmp;
  return header;
}

// These are the type names IMG_LoadTyped_RW takes to choose its decoder.
const char* formatName(PictureHeader::Format format) {
  switch (format) {
    case PictureHeader::Format::Png:
      return "PNG";
    case PictureHeader::Format::Jpeg:
      return "JPG";
    case PictureHeader::Format::Gif:
      return "GIF";
    case PictureHeader::Format::Bmp:
      return "BMP";
    case PictureHeader::Format::Unknown:
      break;
  }
  return "";
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

bool readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
              std::string& reason) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    reason = "cannot open the picture";
    return false;
  }
  bytes.clear();
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    // Tested before the chunk is added, so `bytes` never outgrows the limit. With a limit of
    // 100000, a file of exactly that size passes and one byte more is refused.
    if (bytes.size() + got > maxBytes) {
      reason = "the picture file is larger than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart, so
  // a half-read file is not taken for a whole one.
  if (std::ferror(file.get())) {
    reason = "cannot read the picture";
    return false;
  }
  return true;
}

// An empty reason means accepted, so success also clears whatever `reason` held before.
bool checkBytes(const std::vector<uint8_t>& bytes, const PictureLimits& limits,
                PictureHeader& header, std::string& reason) {
  header = readPictureHeader(bytes.data(), bytes.size());
  reason = checkPictureHeader(header, limits);
  return reason.empty();
}

}  // namespace

PictureHeader readPictureHeader(const uint8_t* data, size_t size) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!data) return {};
  // Each test checks the size before it compares, so a short or empty input falls through to
  // Unknown.
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return pngHeader(data, size);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
    return jpegHeader(data, size);
  }
  if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
    return gifHeader(data, size);
  }
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return bmpHeader(data, size);
  return {};
}

std::string checkPictureHeader(const PictureHeader& header, const PictureLimits& limits) {
  if (header.format == PictureHeader::Format::Unknown) return "not a picture of a known kind";
  // The GIF decoder is not safe with damaged files (a crafted frame can make it allocate far more
  // than the screen's size, or free memory it does not own), and no picture the game fetches is
  // a GIF.
  if (header.format == PictureHeader::Format::Gif) return "GIF pictures are not taken from outside";
  const std::string size = std::to_string(header.width) + "x" + std::to_string(header.height);
  if (header.width == 0 || header.height == 0) return "the picture claims to be " + size;
  // Widened to 64 bits before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass. The
  // pixel limit can be tighter than the two sides together.
  if (header.width > limits.maxWidth || header.height > limits.maxHeight ||
      uint64_t{header.width} * header.height > limits.maxPixels) {
    return "the picture claims to be " + size + ", larger than " + std::to_string(limits.maxWidth) +
           "x" + std::to_string(limits.maxHeight);
  }
  return {};
}

// When reading fails, checkBytes is not run and the read's reason stands. Success speaks for the
// header only: damaged pixel data shows up when the picture is decoded.
bool checkPictureFile(const std::string& path, const PictureLimits& limits, size_t maxFileBytes,
                      std::string& reason) {
  std::vector<uint8_t> bytes;
  PictureHeader header;
  return readFile(path, maxFileBytes, bytes, reason) && checkBytes(bytes, limits, header, reason);
}

bool decodePictureFile(const std::string& path, const PictureLimits& limits, size_t maxFileBytes,
                       DecodedPicture& out, std::string& reason) {
  std::vector<uint8_t> bytes;
  PictureHeader header;
  if (!readFile(path, maxFileBytes, bytes, reason) || !checkBytes(bytes, limits, header, reason)) {
    return false;
  }
  // Decoded from the bytes just checked, by the decoder of the checked format only.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands the stream to SDL_image, which closes it on failure too. The stream reads straight
  // from `bytes`, which must therefore outlive this call.
  std::unique_ptr<SDL_Surface, SurfaceFreer> decoded(
      stream ? IMG_LoadTyped_RW(stream, 1, formatName(header.format)) : nullptr);
  if (!decoded) {
    reason = std::string("cannot decode the picture: ") + IMG_GetError();
    return false;
  }
  // The limits were checked on the header's size, so they hold for the pixels only if the decoder
  // produced that same size.
  if (decoded->w != static_cast<int>(header.width) ||
      decoded->h != static_cast<int>(header.height)) {
    reason = "the picture's pixels do not match its header";
    return false;
  }
  // RGBA32 names the order of the bytes in memory, red first, whatever the host's byte order.
  std::unique_ptr<SDL_Surface, SurfaceFreer> rgba(
      SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    reason = std::string("cannot convert the picture: ") + SDL_GetError();
    return false;
  }
  // `out` is first touched here, so a refusal at any earlier step leaves it as it was.
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // SDL may pad its rows, so the pitch can exceed width * 4. Copying row by row drops the padding,
  // and RenderDevice::createTexture counts on rows packed that tightly.
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(out.rgba.data() + static_cast<size_t>(row) * rgba->w * 4,
                pixels + static_cast<size_t>(row) * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  }
  return true;
}

// The device's createTexture refuses an empty DecodedPicture, whose sides are 0, and returns null.
Texture* createTexture(const DecodedPicture& picture, const std::string& name) {
  Renderer* renderer = TextureCache::instance().renderer();
  return renderer ? renderer->createTextureFromPixels(picture.width, picture.height,
                                                      picture.rgba.data(), name)
                  : RenderDevice::shared().createTexture(picture.width, picture.height,
                                                         picture.rgba.data(), name);
}

}  // namespace bw
