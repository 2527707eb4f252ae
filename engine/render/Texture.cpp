#include "render/Texture.h"

#include "render/RenderDevice.h"

namespace bw {

Texture::~Texture() { RenderDevice::destroyHandle(handle_); }

Texture* Texture::createWithHandle(void* handle, int width, int height, const std::string& path,
                                   bool opaque) {
  auto* texture = new Texture();
  texture->handle_ = handle;
  texture->width_ = width;
  texture->height_ = height;
  texture->path_ = path;
  texture->opaque_ = opaque;
  texture->autorelease();
  return texture;
}

}  // namespace bw
