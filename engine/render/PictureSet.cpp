#include "render/PictureSet.h"

#include "base/Files.h"
#include "render/PictureFile.h"

namespace bw {

int PictureSet::scaleFor(float drawScale) { return drawScale >= 1.5f ? kSharpScale : 1; }

std::string PictureSet::sharpPathOf(const std::string& fullPath) {
  const std::string& root = Files::instance().root();
  // On the phone the root is empty and a relative path is an asset of the package.
  if (root.empty()) {
    return fullPath.empty() || fullPath.front() == '/' ? std::string()
                                                       : std::string(kSharpFolder) + "/" + fullPath;
  }
  const std::string prefix = root.back() == '/' ? root : root + "/";
  if (fullPath.size() <= prefix.size() || fullPath.compare(0, prefix.size(), prefix) != 0) {
    return {};
  }
  return prefix + kSharpFolder + "/" + fullPath.substr(prefix.size());
}

std::string PictureSet::fileFor(const std::string& fullPath, int scale, int& loadedScale) {
  loadedScale = 1;
  if (scale != kSharpScale || !fullPath.ends_with(PictureFile::kExtension)) return fullPath;
  std::string sharp = sharpPathOf(fullPath);
  if (sharp.empty()) return fullPath;
  // A path into the assets folder is answered from its listing; the phone's package is asked.
  const Files& files = Files::instance();
  if (sharp.front() == '/' ? files.fullPathFor(sharp).empty() : !files.isFile(sharp)) {
    return fullPath;
  }
  loadedScale = kSharpScale;
  return sharp;
}

}  // namespace bw
