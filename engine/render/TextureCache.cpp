#include "render/TextureCache.h"

#include "render/PictureFile.h"
#include "render/PictureSet.h"

#include "base/Files.h"
#include "base/Log.h"
#include "render/RenderDevice.h"
#include "render/Renderer.h"
#include "render/Texture.h"

namespace bw {

TextureCache& TextureCache::instance() {
  // Never destroyed, like the director whose nodes hold its pictures: nothing of it is released
  // during static destruction.
  static TextureCache* cache = new TextureCache();
  return *cache;
}

Texture* TextureCache::addImage(const std::string& name) {
  if (name.empty()) {
    log("TextureCache: no picture name given");
    return nullptr;
  }
  const std::string fullPath = findPicture(name);
  if (fullPath.empty()) {
    log("TextureCache: cannot find picture \"%s\"", name.c_str());
    return nullptr;
  }
  // Pictures go to the view's renderer; before any view exists, to the shared offscreen one.
  const auto load = [this](const std::string& file) {
    return renderer_ ? renderer_->createTextureFromFile(file)
                     : RenderDevice::shared().loadTexture(file);
  };
  // The set that suits the view's draw size: a big screen loads the sharp twin where there is one.
  int pixelScale = 1;
  std::string file = PictureSet::fileFor(
      fullPath, PictureSet::scaleFor(renderer_ ? renderer_->getDrawScale() : 1), pixelScale);
  if (auto it = textures_.find(file); it != textures_.end()) return it->second;
  Texture* texture = load(file);
  if (texture && !texture->setPixelScale(pixelScale)) {
    log("TextureCache: the sharp picture \"%s\" is %dx%d, not a multiple of %d: using \"%s\"",
        file.c_str(), texture->getPixelWidth(), texture->getPixelHeight(), pixelScale,
        fullPath.c_str());
    file = fullPath;
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    texture = load(file);
  }
  if (!texture) {
    log("TextureCache: cannot load picture \"%s\"", name.c_str());
    return nullptr;
  }
  texture->retain();
  textures_[file] = texture;
  return texture;
}

std::string TextureCache::findPicture(const std::string& name) {
  static const std::string kPng = ".png";
  const Files& files = Files::instance();
  if (name.size() > kPng.size() &&
      name.compare(name.size() - kPng.size(), kPng.size(), kPng) == 0) {
    std::string packed =
        files.fullPathFor(name.substr(0, name.size() - kPng.size()) + PictureFile::kExtension);
    if (!packed.empty()) return packed;
  }
  return files.fullPathFor(name);
}

void TextureCache::removeAllTextures() {
  // Swapped out first: a texture's release must not meet a half-cleared map.
  std::map<std::string, Texture*> dropped;
  dropped.swap(textures_);
  for (auto& [path, texture] : dropped) texture->release();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace bw
