#include "render/Texture.h"

#include "render/RenderDevice.h"

namespace bw {

size_t Texture::liveCount_ = 0;
size_t Texture::liveBytes_ = 0;

namespace {
size_t pixelBytes(int width, int height) {
  return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
}
}  // namespace

Texture::~Texture() {
  --liveCount_;
  liveBytes_ -= pixelBytes(width_, height_);
  RenderDevice::destroyHandle(handle_);
}

Texture* Texture::createWithHandle(void* handle, int width, int height, const std::string& path,
                                   bool opaque) {
  auto* texture = new Texture();
  texture->handle_ = handle;
  texture->width_ = width;
  texture->height_ = height;
  texture->path_ = path;
  texture->opaque_ = opaque;
  ++liveCount_;
  liveBytes_ += pixelBytes(width, height);
  texture->autorelease();
  return texture;
}

}  // namespace bw
