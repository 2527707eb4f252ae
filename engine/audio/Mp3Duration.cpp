/*
 * Finds the first layer III frame header within kScanBytes of the audio and takes the playing time
 * from it. An ID3v2 tag is skipped first, then parseHeader is tried at successive byte positions.
 * The first header it accepts settles the answer: a stored frame count is preferred, otherwise the
 * remaining bytes are divided by the bit rate.
 */
#include "audio/Mp3Duration.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Files.h"

namespace bw {

namespace {

struct RWopsClose {
  void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};

constexpr size_t kScanBytes = 64 * 1024;  // a frame sync is looked for this far into the audio

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

struct FrameHeader {
  bool mpeg1 = false;
  bool mono = false;
  int bitrateKbps = 0;
  int sampleRate = 0;
  int samplesPerFrame = 0;
};

// Layer III headers only: that is what the game's sounds are.
std::optional<FrameHeader> parseHeader(const uint8_t* p) {
  // A frame starts with eleven set bits: all of the first byte and the top three of the second.
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (p[1] >> 3) & 3;  // 0 = 2.5, 1 = reserved, 2 = 2, 3 = 1
  const int layer = (p[1] >> 1) & 3;    // 1 = layer III
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  // Refusing these indexes also keeps the table lookups below in range and the bit rate above
  // zero, which the caller divides by.
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  static constexpr std::array<int, 15> kBitratesV1 = {0,   32,  40,  48,  56,  64,  80, 96,
                                                      112, 128, 160, 192, 224, 256, 320};
  static constexpr std::array<int, 15> kBitratesV2 = {0,  8,  16, 24,  32,  40,  48, 56,
                                                      64, 80, 96, 112, 128, 144, 160};
  static constexpr std::array<int, 3> kRatesV1 = {44100, 48000, 32000};
  FrameHeader header;
  header.mpeg1 = version == 3;
  header.mono = (p[3] >> 6) == 3;
  header.bitrateKbps = header.mpeg1 ? kBitratesV1[bitrateIndex] : kBitratesV2[bitrateIndex];
  // MPEG-2 halves the MPEG-1 rate and 2.5 quarters it: index 0 gives 44100, 22050 or 11025.
  header.sampleRate = kRatesV1[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
  header.samplesPerFrame = header.mpeg1 ? 1152 : 576;
  return header;
}

}  // namespace

std::optional<double> mp3DurationSeconds(const std::string& fullPath) {
  if (fullPath.empty()) return std::nullopt;
  std::unique_ptr<SDL_RWops, RWopsClose> in(Files::instance().openForReading(fullPath));
  if (!in) return std::nullopt;
  const Sint64 size = SDL_RWsize(in.get());
  if (size <= 0) return std::nullopt;
  const auto fileSize = static_cast<uint64_t>(size);

  // An ID3v2 tag comes first: 10 bytes of header, a syncsafe size, an optional 10-byte footer.
  uint64_t audioStart = 0;
  std::array<uint8_t, 10> id3{};
  if (SDL_RWread(in.get(), id3.data(), 1, id3.size()) == id3.size() && id3[0] == 'I' &&
      id3[1] == 'D' && id3[2] == '3') {
    // Seven bits count in each size byte: 0, 0, 2, 1 is 2 * 128 + 1 = 257, so without a footer the
    // audio starts at 267.
    const uint64_t tagSize = (uint64_t(id3[6] & 0x7F) << 21) | (uint64_t(id3[7] & 0x7F) << 14) |
                             (uint64_t(id3[8] & 0x7F) << 7) | uint64_t(id3[9] & 0x7F);
    audioStart = 10 + tagSize + ((id3[5] & 0x10) ? 10 : 0);
  }
  // The unsigned subtractions below rely on the start lying inside the file.
  if (audioStart >= fileSize) return std::nullopt;

  std::vector<uint8_t> data(
      static_cast<size_t>(std::min<uint64_t>(kScanBytes, fileSize - audioStart)));
  if (SDL_RWseek(in.get(), static_cast<Sint64>(audioStart), RW_SEEK_SET) < 0 ||
      SDL_RWread(in.get(), data.data(), 1, data.size()) != data.size()) {
    return std::nullopt;
  }

  for (size_t at = 0; at + 4 <= data.size(); ++at) {
    const auto header = parseHeader(&data[at]);
    if (!header) continue;
    // A Xing ("Xing" for VBR, "Info" for CBR) frame counts the frames that follow it.
    const size_t sideInfo = header->mpeg1 ? (header->mono ? 17 : 32) : (header->mono ? 9 : 17);
    const size_t tag = at + 4 + sideInfo;
    if (tag + 12 <= data.size()) {
      const uint8_t* p = &data[tag];
      const bool xing = (p[0] == 'X' && p[1] == 'i' && p[2] == 'n' && p[3] == 'g') ||
                        (p[0] == 'I' && p[1] == 'n' && p[2] == 'f' && p[3] == 'o');
      if (xing && (bigEndian32(p + 4) & 1)) {
        const uint32_t frames = bigEndian32(p + 8);
        // The product is taken in double, so a large count cannot overflow: 1000 frames of 1152
        // samples at 44100 Hz last about 26.1 s.
        return double(frames) * header->samplesPerFrame / header->sampleRate;
      }
    }
    const uint64_t audioBytes = fileSize - audioStart - at;
    // Bytes become bits and kbps becomes bits per second: 160000 bytes at 128 kbps give 1280000 /
    // 128000 = 10 s.
    return double(audioBytes) * 8.0 / (header->bitrateKbps * 1000.0);
  }
  return std::nullopt;
}

}  // namespace bw
