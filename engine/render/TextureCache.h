#pragma once

#include <map>
#include <string>

#include "base/Ref.h"

namespace bw {

class Texture;

// PNG pictures by name, decoded once.
class TextureCache {
 public:
  static TextureCache& instance();
  // Looks the name up through the search paths; null and a log line when missing or undecodable.
  Texture* addImage(const std::string& name);
  // Drops the cache's own references (nodes keep theirs).
  void removeAllTextures();
  // Drops only what no node holds.
  void removeUnusedTextures();
  size_t size() const { return textures_.size(); }

 private:
  std::map<std::string, Texture*> textures_;
};

}  // namespace bw
