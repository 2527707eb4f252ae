/*
 * Builds tiny packed pictures byte by byte and checks how PictureFile decodes, refuses, verifies
 * and sums them. The op and pixel helpers make the op stream, packedPicture or packedLiterals puts
 * a header before it, and decoded turns the file into plain bytes for comparison. Streams given
 * straight to packedPicture here carry a checksum of 0, while packedLiterals works out the real
 * checksum and opaque flag, which the verify test depends on.
 */
#include "render/PictureFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pictures.h"

namespace bw {
namespace {

using test::packedLiterals;
using test::packedPicture;

// An empty result stands for a refusal, so callers must use pictures with at least one pixel. The
// error string is written only on failure and keeps its old content otherwise.
std::vector<uint8_t> decoded(const std::string& file, PictureFile::Colour colour,
                             std::string* error = nullptr) {
  PixelBuffer pixels;
  std::string reason;
  if (!PictureFile::decode(file.data(), file.size(), colour, pixels, reason)) {
    if (error) *error = reason;
    return {};
  }
  return std::vector<uint8_t>(pixels.begin(), pixels.end());
}

// Packs the kind into the top two bits and the count into the low six: op(3, 1) is 0xC1. The count
// must stay within 0 to 63, or it would spill into the kind. A count of 0 announces a long count
// in the bytes that follow.
std::string op(unsigned kind, unsigned count) {
  return std::string(1, static_cast<char>(kind << 6 | count));
}
// The braces build the string from a list of characters, so a zero channel is kept as a byte
// instead of ending the string.
std::string pixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return std::string{static_cast<char>(r), static_cast<char>(g), static_cast<char>(b),
                     static_cast<char>(a)};
}

// The ops cover 1 + 2 + 2 + 1 + 84 = 90 pixels, exactly 3 x 30. The last count is long: its extra
// byte 0x14 is 20, and 64 + 20 = 84.
TEST(PictureFileTest, EveryKindOfOpLandsWhereItShould) {
  // 3 x 30: row 0 = a literal, a run of 2; then 2 clear pixels and one copy from above that runs
  // 84 pixels (a long count, and longer than a row: it reads what it writes).
  const std::string payload = op(3, 1) + pixel(10, 20, 30, 255) + op(1, 2) + pixel(1, 2, 3, 255) +
                              op(0, 2) + op(2, 1) + op(2, 0) + std::string(1, '\x14');
  ASSERT_EQ(2 + 1 + 1 + 84, 88);
  const std::string file = packedPicture(3, 30, 0, payload);
  std::string error;
  const std::vector<uint8_t> px = decoded(file, PictureFile::Colour::Straight, &error);
  ASSERT_EQ(px.size(), 3u * 30u * 4u) << error;
  const std::vector<uint8_t> row0 = {10, 20, 30, 255, 1, 2, 3, 255, 1, 2, 3, 255};
  // The third pixel is copied from the end of row 0. From row 2 on, each pixel repeats the one 3
  // places earlier, so all later rows equal this one.
  const std::vector<uint8_t> row1 = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 255};
  EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 12), row0);
  for (int y = 1; y < 30; ++y) {
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + y * 12, px.begin() + y * 12 + 12), row1) << y;
  }
}

// Alpha 0 is left out because the expected value divides by alpha, and 255 because both forms are
// then the same.
TEST(PictureFileTest, PremultipliedColoursComeBackAsTheStraightOnesTheyWereMadeFrom) {
  // Every premultiplied value of every alpha: straight, it must be the colour that the drawing
  // which rounded it would have stored, and premultiplied again, the same value.
  for (int a = 1; a < 255; ++a) {
    std::vector<uint8_t> stored;
    for (int p = 0; p <= a; ++p) {
      const uint8_t v = static_cast<uint8_t>(p), alpha = static_cast<uint8_t>(a);
      stored.insert(stored.end(), {v, v, v, alpha});
    }
    // One pixel for each value from 0 to a, so a + 1 pixels. From a = 63 on, the row needs more
    // than one literal op.
    const int width = static_cast<int>(stored.size() / 4);
    const std::string file = packedLiterals(width, 1, stored, true);
    const std::vector<uint8_t> straight = decoded(file, PictureFile::Colour::Straight);
    const std::vector<uint8_t> again = decoded(file, PictureFile::Colour::Premultiplied);
    ASSERT_EQ(straight.size(), stored.size()) << a;
    for (int p = 0; p <= a; ++p) {
      // Adding half of alpha before dividing rounds to the nearest integer. For p = 100 and a =
      // 128: (25500 + 64) / 128 = 199.
      const int expected = (p * 255 + a / 2) / a;
      ASSERT_EQ(straight[p * 4], expected) << "alpha " << a << " value " << p;
      ASSERT_EQ(straight[p * 4 + 3], a);
      ASSERT_EQ(again[p * 4], p) << "alpha " << a;
    }
  }
}

TEST(PictureFileTest, DamagedFilesAreRefusedWithAReason) {
  const std::string good = packedPicture(2, 2, 0, op(1, 4) + pixel(9, 9, 9, 255));
  // The undamaged picture has to decode first, otherwise the refusals below could come from
  // something the cases share.
  ASSERT_FALSE(decoded(good, PictureFile::Colour::Straight).empty());
  std::string wrongMagic = good;
  wrongMagic[0] = 'X';
  std::string wrongLength = good;
  // Byte 16 is the low byte of the payload length, after the magic (4), version (2), flags (2),
  // width (4) and height (4). The real length is 5: one op and one pixel.
  wrongLength[16] = 99;
  // Each reason is a fragment that the error must contain, so a file refused on other grounds
  // still fails its case.
  const struct {
    const char* what;
    std::string file;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a packed picture"},
      {"another format", wrongMagic, "not a packed picture"},
      {"header only", good.substr(0, 20), "not a packed picture"},
      {"length unlike the header's", wrongLength, "length"},
      {"zero width", packedPicture(0, 2, 0, op(1, 4) + pixel(9, 9, 9, 255)), "size"},
      {"huge", packedPicture(9000, 100, 0, op(1, 4) + pixel(9, 9, 9, 255)), "size"},
      {"unknown flag", packedPicture(2, 2, 8, op(1, 4) + pixel(9, 9, 9, 255)), "flags"},
      {"stops short", packedPicture(2, 2, 0, op(1, 3) + pixel(9, 9, 9, 255)), "short"},
      {"run cut off", packedPicture(2, 2, 0, op(1, 4) + "\x09\x09"), "short"},
      {"literals cut off", packedPicture(2, 2, 0, op(3, 4) + pixel(1, 1, 1, 1)), "short"},
      {"past the end", packedPicture(2, 2, 0, op(0, 5)), "past the end"},
      {"long count past the end", packedPicture(2, 2, 0, op(0, 0) + "\x7f"), "past the end"},
      {"endless count", packedPicture(2, 2, 0, op(0, 0) + "\xff\xff\xff\xff\xff\x01"), "count"},
      {"copy from above on the first row", packedPicture(2, 2, 0, op(2, 4)), "first row"},
      {"bytes after the end", packedPicture(2, 2, 0, op(0, 4) + "x"), "after the last pixel"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_TRUE(decoded(c.file, PictureFile::Colour::Straight, &error).empty()) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(PictureFileTest, VerifyingChecksThePixelsAgainstTheirChecksumAndFlags) {
  const std::vector<uint8_t> see = {100, 60, 20, 128, 0, 0, 0, 0};
  const std::string good = packedLiterals(2, 1, see, true);
  std::string error;
  EXPECT_TRUE(PictureFile::verify(good.data(), good.size(), error)) << error;

  std::string flipped = good;
  // Red goes from 100 to 101, still below the alpha of 128, so the colour stays a valid
  // premultiplied one and the checksum alone gives the change away.
  flipped[flipped.size() - 8] ^= 1;  // one bit of the first pixel's red
  EXPECT_FALSE(PictureFile::verify(flipped.data(), flipped.size(), error));
  EXPECT_NE(error.find("checksum"), std::string::npos) << error;

  std::string claimsOpaque = good;
  // Byte 6 is the low byte of the flags, where bit 0 means opaque. The pixels are untouched, so
  // their checksum still matches.
  claimsOpaque[6] |= 1;
  EXPECT_FALSE(PictureFile::verify(claimsOpaque.data(), claimsOpaque.size(), error));
  EXPECT_NE(error.find("opaque"), std::string::npos) << error;

  // 200 over an alpha of 128 is no premultiplied colour (though a fine straight one).
  const std::vector<uint8_t> bright = {200, 100, 50, 128, 0, 0, 0, 0};
  std::string straightAsPremultiplied = packedLiterals(2, 1, bright, true);
  EXPECT_FALSE(
      PictureFile::verify(straightAsPremultiplied.data(), straightAsPremultiplied.size(), error));
  EXPECT_NE(error.find("brighter"), std::string::npos) << error;
  // The same pixels without the premultiplied flag must pass, which ties the refusal above to the
  // flag and not to the colours.
  const std::string straight = packedLiterals(2, 1, bright, false);
  EXPECT_TRUE(PictureFile::verify(straight.data(), straight.size(), error)) << error;
}

TEST(PictureFileTest, ChecksumIsAdler32) {
  const std::string text = "Wikipedia";
  EXPECT_EQ(PictureFile::adler32(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
            0x11E60398u);
  // Past the block after which the sums are folded.
  const std::vector<uint8_t> ones(100000, 0xff);
  // A plain reference that reduces after every byte, so neither sum can overflow. Unreduced, the
  // second sum would pass 32 bits long before the 100000th byte.
  uint32_t a = 1, b = 0;
  for (uint8_t v : ones) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(PictureFile::adler32(ones.data(), ones.size()), b << 16 | a);
}

}  // namespace
}  // namespace bw
