#include "render/SdlRenderer.h"

#include <utility>

#include "base/Log.h"
#include "render/Texture.h"

namespace bw {

namespace {

SDL_BlendMode toSdl(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color toSdl(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Two triangles over the corners bottom-left, bottom-right, top-left, top-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int pixelWidth, int pixelHeight) {
  RenderDevice& device = RenderDevice::shared();
  if (!device.sdl()) return nullptr;
  std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(&device, nullptr, nullptr));
  if (!renderer->setPixelSize(pixelWidth, pixelHeight)) return nullptr;
  return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  std::unique_ptr<RenderDevice> device = RenderDevice::createForWindow(window);
  if (!device) return nullptr;
  RenderDevice* raw = device.get();
  std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(raw, std::move(device), window));
  const Size pixels = windowPixelSize(window);
  if (!renderer->setPixelSize(static_cast<int>(pixels.width), static_cast<int>(pixels.height))) {
    return nullptr;
  }
  return renderer;
}

SdlRenderer::SdlRenderer(RenderDevice* device, std::unique_ptr<RenderDevice> ownDevice,
                         SDL_Window* window)
    : ownDevice_(std::move(ownDevice)), device_(device), window_(window) {}

SdlRenderer::~SdlRenderer() {
  if (target_) {
    if (SDL_GetRenderTarget(device_->sdl()) == target_)
      SDL_SetRenderTarget(device_->sdl(), nullptr);
    SDL_DestroyTexture(target_);
  }
}

Size SdlRenderer::windowPixelSize(SDL_Window* window) {
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

bool SdlRenderer::setPixelSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    log("Renderer: frame size %dx%d refused", width, height);
    return false;
  }
  if (target_ && width == width_ && height == height_) return true;
  SDL_Renderer* sdl = device_->sdl();
  SDL_Texture* target =
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) {
    log("Renderer: cannot make a %dx%d frame: %s", width, height, SDL_GetError());
    return false;
  }
  if (target_) {
    if (SDL_GetRenderTarget(sdl) == target_) SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target_);
  }
  target_ = target;
  width_ = width;
  height_ = height;
  setDesignSize(design_);
  // A frame read before anything was drawn is black, not leftover memory.
  useTarget();
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  return true;
}

void SdlRenderer::setDesignSize(const Size& design) {
  if (design.width <= 0 || design.height <= 0) return;
  design_ = design;
  scaleX_ = static_cast<float>(width_) / design_.width;
  scaleY_ = static_cast<float>(height_) / design_.height;
}

Size SdlRenderer::getPixelSize() const {
  return {static_cast<float>(width_), static_cast<float>(height_)};
}

Rect SdlRenderer::getVisibleArea() const { return Rect(0, 0, design_.width, design_.height); }

SDL_FPoint SdlRenderer::toPixels(const Vec2& design) const {
  // Design points are y-up from the bottom left; pixels are y-down from the top left.
  return SDL_FPoint{design.x * scaleX_, static_cast<float>(height_) - design.y * scaleY_};
}

void SdlRenderer::useTarget() {
  SDL_Renderer* sdl = device_->sdl();
  // Offscreen views share one device, so every frame points it at its own target again.
  if (SDL_GetRenderTarget(sdl) != target_) SDL_SetRenderTarget(sdl, target_);
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
  useTarget();
  SDL_Renderer* sdl = device_->sdl();
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  SDL_RenderClear(sdl);
}

void SdlRenderer::endFrame() {
  if (overlay_ && !inOverlay_ && !capturing_) {
    inOverlay_ = true;
    useTarget();
    overlay_(*this);
    inOverlay_ = false;
  }
  SDL_Renderer* sdl = device_->sdl();
  // A frame drawn for a capture is not the player's: the window keeps showing the last one.
  if (!window_ || capturing_) {
    SDL_RenderFlush(sdl);
    return;
  }
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  SDL_RenderCopy(sdl, target_, nullptr, nullptr);
  SDL_RenderPresent(sdl);
}

void SdlRenderer::drawTexture(Texture* texture, const Rect& source, const Size& localSize,
                              const AffineTransform& world, const Color4B& color, BlendMode blend,
                              bool flipX) {
  SDL_Texture* sdlTexture = device_->textureFor(texture);
  if (!sdlTexture || texture->getWidth() <= 0 || texture->getHeight() <= 0) return;
  const float textureWidth = static_cast<float>(texture->getWidth());
  const float textureHeight = static_cast<float>(texture->getHeight());
  float left = source.minX() / textureWidth;
  float right = source.maxX() / textureWidth;
  if (flipX) std::swap(left, right);
  // The source rectangle is top-left based, the local rectangle bottom-left based.
  const float top = source.minY() / textureHeight;
  const float bottom = source.maxY() / textureHeight;
  const SDL_Color tint = toSdl(color);
  const float w = localSize.width, h = localSize.height;
  const SDL_Vertex corners[4] = {
      {toPixels(world.apply({0, 0})), tint, {left, bottom}},
      {toPixels(world.apply({w, 0})), tint, {right, bottom}},
      {toPixels(world.apply({0, h})), tint, {left, top}},
      {toPixels(world.apply({w, h})), tint, {right, top}},
  };
  useTarget();
  // A fully opaque picture at full opacity blends to exactly its own pixels: copying them is the
  // same picture for less work.
  const bool copies = blend == BlendMode::Alpha && color.a == 255 && texture->isOpaque();
  SDL_SetTextureBlendMode(sdlTexture, copies ? SDL_BLENDMODE_NONE : toSdl(blend));
  SDL_RenderGeometry(device_->sdl(), sdlTexture, corners, 4, kQuadIndices, 6);
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int count,
                                BlendMode blend) {
  if (!vertices || count < 3) return;
  count -= count % 3;
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    sdlTexture = device_->textureFor(texture);
    if (!sdlTexture) return;
    SDL_SetTextureBlendMode(sdlTexture, toSdl(blend));
  }
  if (scratch_.size() < static_cast<size_t>(count)) scratch_.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    scratch_[static_cast<size_t>(i)] = {
        toPixels(v.position), toSdl(v.color), {v.texCoord.x, v.texCoord.y}};
  }
  useTarget();
  SDL_SetRenderDrawBlendMode(device_->sdl(), toSdl(blend));
  SDL_RenderGeometry(device_->sdl(), sdlTexture, scratch_.data(), count, nullptr, 0);
}

Texture* SdlRenderer::createTextureFromFile(const std::string& fullPath) {
  return device_->loadTexture(fullPath);
}

Texture* SdlRenderer::createTextureFromPixels(int width, int height, const void* rgba,
                                              const std::string& name) {
  return device_->createTexture(width, height, rgba, name);
}

bool SdlRenderer::readPixels(std::string& rgbaOut, int& width, int& height) {
  if (!target_) return false;
  useTarget();
  rgbaOut.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  if (SDL_RenderReadPixels(device_->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, rgbaOut.data(),
                           width_ * 4) != 0) {
    log("Renderer: cannot read the frame back: %s", SDL_GetError());
    rgbaOut.clear();
    return false;
  }
  width = width_;
  height = height_;
  return true;
}

}  // namespace bw
