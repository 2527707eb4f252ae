/*
 * Tracks live textures by count and bytes, and keeps those whose pixels are still outstanding in a
 * list, in the order they were created. createWithHandle does the adding, the destructor takes the
 * same amounts back, and the finish methods take textures off the list as RenderDevice completes
 * their handles.
 */
#include "render/Texture.h"

#include <algorithm>

#include "render/RenderDevice.h"

namespace bw {

size_t Texture::liveCount_ = 0;
size_t Texture::liveBytes_ = 0;
std::vector<Texture*> Texture::pendingList_;

namespace {
size_t pixelBytes(int width, int height) {
  return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
}
}  // namespace

Texture::~Texture() {
  // The list holds plain pointers without a reference, so a texture that dies pending must leave
  // it here.
  if (pending_) pendingList_.erase(std::find(pendingList_.begin(), pendingList_.end(), this));
  --liveCount_;
  liveBytes_ -= pixelBytes(width_, height_);
  RenderDevice::destroyHandle(handle_);
}

Texture* Texture::createWithHandle(void* handle, int width, int height, const std::string& path,
                                   bool opaque, bool pending) {
  auto* texture = new Texture();
  texture->handle_ = handle;
  texture->width_ = width;
  texture->height_ = height;
  texture->path_ = path;
  texture->opaque_ = opaque;
  texture->pending_ = pending;
  if (pending) pendingList_.push_back(texture);
  ++liveCount_;
  liveBytes_ += pixelBytes(width, height);
  texture->autorelease();
  return texture;
}

bool Texture::setPixelScale(int scale) {
  if (scale < 1 || width_ % scale != 0 || height_ % scale != 0) return false;
  pixelScale_ = scale;
  return true;
}

void Texture::finishLoading() {
  if (!pending_) return;
  // Cleared together with the list entry, because the destructor erases whenever pending_ is set
  // and expects to find itself.
  pending_ = false;
  pendingList_.erase(std::find(pendingList_.begin(), pendingList_.end(), this));
  RenderDevice::finishHandle(handle_, path_, width_, height_);
}

void Texture::finishAllLoading() {
  // Finishing one never adds another, but a copy keeps the walk safe all the same.
  const std::vector<Texture*> pending = pendingList_;
  for (Texture* texture : pending) texture->finishLoading();
}

void Texture::finishDecodedLoading(size_t byteBudget) {
  const std::vector<Texture*> pending = pendingList_;
  size_t spent = 0;
  for (Texture* texture : pending) {
    // Checked before each upload, so the last may overshoot: with 6 MiB, three 960 x 640 pictures
    // of 2457600 bytes all go through.
    if (spent >= byteBudget) break;
    if (!RenderDevice::isHandleReady(texture->handle_)) continue;
    spent += pixelBytes(texture->width_, texture->height_);
    texture->finishLoading();
  }
}

}  // namespace bw
