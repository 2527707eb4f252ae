#pragma once

#include <map>
#include <string>

#include "base/Ref.h"

namespace bw {

class Renderer;
class Texture;

// Pictures by name, decoded once. The game names PNGs ("home.png"); a bundled picture is stored
// packed beside that name ("home.bwp", PictureFile) and decoded off the main thread.
class TextureCache {
 public:
  static TextureCache& instance();
  // The renderer new pictures are made on: the view's, given when the view is set up; without
  // one (null), the shared offscreen device's.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }
  // Looks the name up through the search paths; null and a log line when missing or unreadable.
  // A packed picture comes back pending (Texture::isPending): its size and opaque flag are
  // known at once, its pixels by the time it is first drawn.
  Texture* addImage(const std::string& name);
  // The file that holds the picture of that name: for "X.png" the packed "X.bwp" where it
  // exists, else the name itself through the search paths; empty when there is neither.
  static std::string findPicture(const std::string& name);
  // Drops the cache's own references (nodes keep theirs).
  void removeAllTextures();
  // Drops only what no node holds.
  void removeUnusedTextures();
  size_t size() const { return textures_.size(); }

 private:
  std::map<std::string, Texture*> textures_;
  Renderer* renderer_ = nullptr;
};

}  // namespace bw
