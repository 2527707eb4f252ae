// A downloaded picture's header check, then, for what passes it, the decoding the downloader's
// worker does (with small limits, so each input stays quick): no input may unpack more than its
// header was allowed to claim.
#include <cstdlib>

#include "FuzzSupport.h"
#include "render/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpGame();
  const bw::PictureHeader header = bw::readPictureHeader(data, size);
  const bw::PictureLimits limits{256, 256, 256 * 256};
  if (!bw::checkPictureHeader(header, limits).empty()) return 0;
  bw::DecodedPicture picture;
  std::string reason;
  if (bw::decodePictureFile(fuzz::writeInput("picture", data, size), limits, 1 << 20, picture,
                            reason)) {
    if (picture.width > 256 || picture.height > 256 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) {
      std::abort();
    }
  }
  return 0;
}
