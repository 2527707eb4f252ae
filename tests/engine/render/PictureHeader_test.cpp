/*
 * Checks the reading of picture headers, the size limits applied to them, and the decoding that
 * depends on both. Sample files from the fuzz corpus are read as raw bytes for readPictureHeader,
 * or named by path for decodePictureFile. Headers built by hand probe the limits without needing a
 * file of each size.
 */
#include "render/PictureHeader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bw {
namespace {

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty vector, which the caller has to check.
std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kCorpus = std::string(BW_SOURCE_DIR) + "/fuzz/corpus/picture_header/";

// The header reader reports what a file claims without judging it: liar.png comes back as 30000 x
// 30000, and refusing that is left to the limits.
TEST(PictureHeader, HeadersGiveTheFormatAndSizeWithoutUnpacking) {
  const struct {
    const char* file;
    PictureHeader::Format format;
    uint32_t width, height;
  } rows[] = {
      {"small.png", PictureHeader::Format::Png, 8, 6},
      {"small.jpg", PictureHeader::Format::Jpeg, 8, 6},
      {"small.gif", PictureHeader::Format::Gif, 8, 6},
      {"small.bmp", PictureHeader::Format::Bmp, 8, 6},
      {"liar.png", PictureHeader::Format::Png, 30000, 30000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const std::vector<uint8_t> bytes = readBytes(kCorpus + row.file);
    ASSERT_FALSE(bytes.empty());
    const PictureHeader header = readPictureHeader(bytes.data(), bytes.size());
    EXPECT_EQ(header.format, row.format);
    EXPECT_EQ(header.width, row.width);
    EXPECT_EQ(header.height, row.height);
    // Cut short before the size, the header says nothing.
    EXPECT_EQ(readPictureHeader(bytes.data(), 9).format, PictureHeader::Format::Unknown);
  }
  const std::string text = "not a picture at all";
  EXPECT_EQ(readPictureHeader(reinterpret_cast<const uint8_t*>(text.data()), text.size()).format,
            PictureHeader::Format::Unknown);
}

// An empty string from checkPictureHeader means accepted. The rows sit on the edge of the default
// limits: 2048 passes on both sides, 2049 fails on either one, and so does a width of 0.
TEST(PictureHeader, PicturesLargerThanTheLimitsAreRefusedBeforeDecoding) {
  const PictureLimits limits;
  const struct {
    uint32_t width, height;
    bool accepted;
  } rows[] = {{2048, 2048, true}, {2049, 10, false},     {10, 2049, false},
              {0, 10, false},     {30000, 30000, false}, {1920, 1280, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    const PictureHeader header{PictureHeader::Format::Png, row.width, row.height};
    EXPECT_EQ(checkPictureHeader(header, limits).empty(), row.accepted);
  }
  // This picture is shared by all the calls below. The refusals come before the one success, so
  // its pixels are still empty when they are checked.
  DecodedPicture picture;
  std::string reason;
  EXPECT_FALSE(decodePictureFile(kCorpus + "liar.png", limits, 1 << 20, picture, reason));
  // The claimed size in the reason shows that the header caused the refusal, and not a failed
  // decode.
  EXPECT_NE(reason.find("30000x30000"), std::string::npos) << reason;
  EXPECT_TRUE(picture.rgba.empty());
  // GIFs are never unpacked: a small screen can hide a huge frame, and damaged files make the
  // decoder free memory it does not own.
  for (const char* gif : {"small.gif", "frame-bomb.gif"}) {
    SCOPED_TRACE(gif);
    EXPECT_FALSE(decodePictureFile(kCorpus + gif, limits, 1 << 20, picture, reason));
    EXPECT_NE(reason.find("GIF"), std::string::npos) << reason;
    EXPECT_TRUE(picture.rgba.empty());
  }
  ASSERT_TRUE(decodePictureFile(kCorpus + "small.png", limits, 1 << 20, picture, reason)) << reason;
  EXPECT_EQ(picture.width, 8);
  EXPECT_EQ(picture.rgba.size(), 8u * 6u * 4u);
  // A file over its size cap is not read whole.
  EXPECT_FALSE(decodePictureFile(kCorpus + "small.png", limits, 100, picture, reason));
}

}  // namespace
}  // namespace bw
