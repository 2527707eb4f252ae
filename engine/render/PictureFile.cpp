/*
 * Turns the bytes of a packed picture into a flat RGBA buffer, or into a reason for refusing them.
 * Decoding and verification both go through decodeWith, which reads the header, sizes the buffer
 * and walks the op stream. decode converts the colours to the form the caller asked for, while
 * verify keeps them as stored and tests them against what the header claims. Nothing is kept
 * between calls, so jobs on several threads can decode at once, each into its own buffer.
 */
#include "render/PictureFile.h"

#include <algorithm>
#include <cstring>

namespace bw {

namespace {

constexpr uint8_t kMagic[4] = {'B', 'W', 'P', 'K'};
constexpr unsigned kVersion = 1;
constexpr unsigned kOpaqueFlag = 1;
constexpr unsigned kPremultipliedFlag = 2;

// An op byte: the kind in its top two bits, the count in its low six; a count field of 0 says a
// base-128 number follows, the count minus 64.
enum OpKind : unsigned { kClear = 0, kRun = 1, kUp = 2, kLiteral = 3 };
constexpr unsigned kCountMask = 63;
constexpr size_t kLongCountBase = 64;

// Put together byte by byte, so neither the host's byte order nor the alignment of `p` matters.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
unsigned le16(const uint8_t* p) { return static_cast<unsigned>(p[0]) | p[1] << 8; }

// The straight colour of a premultiplied pixel, rounded as the drawing that made the picture
// rounded it, so the straight pixels are the ones the PNG held.
inline void unpremultiply(uint8_t* px) {
  const unsigned a = px[3];
  if (a == 255) return;
  // Alpha 0 has no colour to recover, and the division below would be by zero.
  if (a == 0) {
    px[0] = px[1] = px[2] = 0;
    return;
  }
  // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. A stored
  // colour above its alpha passes 255, as 200 at alpha 100 gives 510, and is capped before the
  // cast could wrap it.
  for (int c = 0; c < 3; ++c)
    px[c] = static_cast<uint8_t>(std::min(255u, (px[c] * 255u + a / 2) / a));
}

inline void premultiply(uint8_t* px) {
  const unsigned a = px[3];
  if (a == 255) return;
  // Rounded to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Alpha 0 needs no case of
  // its own, since 127 / 255 is 0.
  for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>((px[c] * a + 127) / 255);
}

enum class Convert { None, Unpremultiply, Premultiply };

bool fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

// The op stream into `out` (width x height x 4 bytes), each stored colour converted once: a run
// converts its one pixel, a copy from above copies converted pixels.
bool decodeOps(const uint8_t* p, const uint8_t* end, int width, size_t count, Convert convert,
               uint8_t* out, std::string& error) {
  const size_t rowPixels = static_cast<size_t>(width);
  size_t i = 0;
  // At the top of each pass `i` pixels are finished and `p` stands at the next op byte.
  while (i < count) {
    if (p >= end) return fail(error, "the pixels stop short");
    const unsigned op = *p++;
    // For example 0x45 is 01 000101 in binary: kind 1, a run, of 5 pixels.
    const unsigned kind = op >> 6;
    size_t n = op & kCountMask;
    if (n == 0) {
      size_t rest = 0;
      // Seven bits a byte, lowest first, the high bit set while more follow: after the op byte
      // 0x40, the bytes 0xC8 0x01 make a run of 64 + 72 + 128 = 264 pixels. A sixth byte is
      // refused.
      for (unsigned shift = 0;; shift += 7) {
        if (p >= end || shift > 28) return fail(error, "a count is cut off or too long");
        const unsigned byte = *p++;
        rest |= static_cast<size_t>(byte & 127) << shift;
        if (!(byte & 128)) break;
      }
      n = kLongCountBase + rest;
    }
    // Compared with the pixels left, not as i + n against count, so a huge count cannot wrap the
    // sum. The writes of every kind below rely on this test.
    if (n > count - i) return fail(error, "an op runs past the end of the picture");
    uint8_t* at = out + i * 4;
    switch (kind) {
      case kClear:
        std::memset(at, 0, n * 4);
        break;
      case kRun: {
        if (end - p < 4) return fail(error, "the pixels stop short");
        uint8_t px[4];
        std::memcpy(px, p, 4);
        p += 4;
        if (convert == Convert::Unpremultiply) unpremultiply(px);
        if (convert == Convert::Premultiply) premultiply(px);
        uint32_t value;
        std::memcpy(&value, px, 4);
        for (size_t k = 0; k < n; ++k) std::memcpy(at + k * 4, &value, 4);
        break;
      }
      case kUp: {
        // The source lies exactly one row back, so from the second row on it is inside `out`.
        if (i < rowPixels) return fail(error, "a copy from above on the first row");
        // A row at a time: a copy longer than a row reads pixels it has just written.
        for (size_t done = 0; done < n;) {
          // Chunks of at most a row keep source and target apart, as memcpy requires. Ten pixels
          // in a picture 4 wide go as 4, 4 and 2.
          const size_t chunk = std::min(n - done, rowPixels);
          std::memcpy(at + done * 4, at + done * 4 - rowPixels * 4, chunk * 4);
          done += chunk;
        }
        break;
      }
      default: {
        // Dividing the bytes left, not multiplying `n`, keeps the test itself from overflowing.
        if (static_cast<size_t>(end - p) / 4 < n) return fail(error, "the pixels stop short");
        std::memcpy(at, p, n * 4);
        p += n * 4;
        if (convert == Convert::Unpremultiply) {
          for (size_t k = 0; k < n; ++k) unpremultiply(at + k * 4);
        } else if (convert == Convert::Premultiply) {
          for (size_t k = 0; k < n; ++k) premultiply(at + k * 4);
        }
        break;
      }
    }
    i += n;
  }
  if (p != end) return fail(error, "bytes after the last pixel");
  return true;
}

bool decodeWith(const void* data, size_t size, PictureFile::Info& info, Convert convert,
                PixelBuffer& pixels, std::string& error) {
  if (!PictureFile::readHeader(data, size, info, error)) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const size_t count = static_cast<size_t>(info.width) * static_cast<size_t>(info.height);
  // A buffer that already has this size, as PictureJob prepares it, is not allocated again. After
  // a failure part of it may be unwritten, so the pixels count only when decodeOps returns true.
  pixels.resize(count * 4);
  return decodeOps(bytes + PictureFile::kHeaderSize, bytes + size, info.width, count, convert,
                   pixels.data(), error);
}

}  // namespace

bool PictureFile::readHeader(const void* data, size_t size, Info& info, std::string& error) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!bytes || size < kHeaderSize || std::memcmp(bytes, kMagic, 4) != 0) {
    return fail(error, "not a packed picture");
  }
  if (le16(bytes + 4) != kVersion) return fail(error, "a packed picture of an unknown version");
  const unsigned flags = le16(bytes + 6);
  if (flags & ~(kOpaqueFlag | kPremultipliedFlag)) return fail(error, "unknown flags");
  const uint32_t width = le32(bytes + 8);
  const uint32_t height = le32(bytes + 12);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    return fail(error, "a picture size out of range");
  }
  const uint32_t payload = le32(bytes + 16);
  // The first test made `size` at least kHeaderSize, so the subtraction cannot wrap. Equality
  // refuses a file cut short as well as one with bytes added.
  if (payload != size - kHeaderSize)
    return fail(error, "the file's length does not match its header");
  info.width = static_cast<int>(width);
  info.height = static_cast<int>(height);
  info.opaque = (flags & kOpaqueFlag) != 0;
  info.premultiplied = (flags & kPremultipliedFlag) != 0;
  info.payloadBytes = payload;
  info.checksum = le32(bytes + 20);
  return true;
}

bool PictureFile::decode(const void* data, size_t size, Colour colour, PixelBuffer& pixels,
                         std::string& error) {
  Info info;
  if (!readHeader(data, size, info, error)) return false;
  // The header is read here first because its premultiplied flag decides the conversion; when
  // stored and wanted forms agree, the pixels are only copied.
  Convert convert = Convert::None;
  if (info.premultiplied && colour == Colour::Straight) convert = Convert::Unpremultiply;
  if (!info.premultiplied && colour == Colour::Premultiplied) convert = Convert::Premultiply;
  return decodeWith(data, size, info, convert, pixels, error);
}

bool PictureFile::verify(const void* data, size_t size, std::string& error) {
  Info info;
  PixelBuffer stored;
  // No conversion: the checksum covers the pixels as stored, and the colour test below needs them
  // still premultiplied.
  if (!decodeWith(data, size, info, Convert::None, stored, error)) return false;
  if (adler32(stored.data(), stored.size()) != info.checksum) {
    return fail(error, "the pixels do not match their checksum");
  }
  bool opaque = true;
  for (size_t k = 0; k < stored.size(); k += 4) {
    const uint8_t a = stored[k + 3];
    opaque = opaque && a == 255;
    if (info.premultiplied && (stored[k] > a || stored[k + 1] > a || stored[k + 2] > a)) {
      return fail(error, "a premultiplied colour brighter than its alpha");
    }
  }
  // Wrong either way round: a flag set over a translucent pixel, or a flag missing from a fully
  // opaque picture.
  if (opaque != info.opaque) return fail(error, "the opaque flag does not match the pixels");
  return true;
}

uint32_t PictureFile::adler32(const uint8_t* bytes, size_t size) {
  constexpr uint32_t kModulus = 65521;
  constexpr size_t kBlock = 5552;  // the most bytes before the sums can overflow 32 bits
  uint32_t a = 1, b = 0;
  while (size > 0) {
    // The modulo is taken once a block, not once a byte, which kBlock makes possible. The single
    // byte 0x61 leaves both sums at 98, so the result is 0x00620062; no bytes at all give 1.
    const size_t block = std::min(size, kBlock);
    for (size_t k = 0; k < block; ++k) {
      a += bytes[k];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
    bytes += block;
    size -= block;
  }
  return b << 16 | a;
}

}  // namespace bw
