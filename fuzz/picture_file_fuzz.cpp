// A packed picture file: read and checked as the texture cache does it, decoded both ways the
// engine hands pixels over, and verified as the asset checker does.
#include <string>

#include "FuzzSupport.h"
#include "render/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bw::PictureFile::Info info;
  std::string error;
  if (!bw::PictureFile::readHeader(data, size, info, error)) return 0;
  // Huge pictures decode the same way, only slower: kept small so the runs stay quick.
  if (static_cast<size_t>(info.width) * static_cast<size_t>(info.height) > (1u << 22)) return 0;
  bw::PixelBuffer pixels;
  if (bw::PictureFile::decode(data, size, bw::PictureFile::Colour::Straight, pixels, error) &&
      pixels.size() != static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4) {
    __builtin_trap();
  }
  bw::PictureFile::decode(data, size, bw::PictureFile::Colour::Premultiplied, pixels, error);
  bw::PictureFile::verify(data, size, error);
  return 0;
}
