#pragma once

#include <string>

namespace bw {

// Which set of the bundled pictures suits a renderer. Every packed picture is also drawn at twice
// its size, under "hd/" at the assets root with the same name ("misc/home.bwp", 90 x 90, has
// "hd/misc/home.bwp", 180 x 180). Where the frame is drawn at 1.5 times the design size or more,
// the sharp set is loaded; its textures keep their design size (Texture::getPixelScale), so scene
// files, positions and content sizes are the same in both sets.
class PictureSet {
 public:
  static constexpr int kSharpScale = 2;
  static constexpr const char* kSharpFolder = "hd";

  // The pixel scale of the pictures that suit drawing at `drawScale` pixels a design point: 2 from
  // 1.5 up, else 1.
  static int scaleFor(float drawScale);
  // The file to load for the picture at `fullPath` (as TextureCache::findPicture answers it) in the
  // set of `scale`: the sharp twin of a bundled packed picture where there is one, else `fullPath`
  // itself. `loadedScale` says which it is. Pictures from outside the assets root (downloads, test
  // fixtures elsewhere) and PNGs have no twin.
  static std::string fileFor(const std::string& fullPath, int scale, int& loadedScale);
  // Where the sharp twin of a bundled picture would be; empty for a path outside the assets root.
  static std::string sharpPathOf(const std::string& fullPath);
};

}  // namespace bw
