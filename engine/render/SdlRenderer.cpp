#include "render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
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

// How much the bars beside the design area are darkened: they continue the scene's edge colours
// but read as a frame, not as part of the scene.
constexpr Uint8 kBarShade = 48;

SDL_Texture* makeTarget(SDL_Renderer* sdl, Uint32 format, int width, int height) {
  SDL_Texture* target = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) log("Renderer: cannot make a %dx%d frame: %s", width, height, SDL_GetError());
  return target;
}

void destroyTarget(SDL_Renderer* sdl, SDL_Texture*& target) {
  if (!target) return;
  if (SDL_GetRenderTarget(sdl) == target) SDL_SetRenderTarget(sdl, nullptr);
  SDL_DestroyTexture(target);
  target = nullptr;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int pixelWidth, int pixelHeight) {
  RenderDevice& device = RenderDevice::shared();
  if (!device.sdl()) return nullptr;
  std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(&device, nullptr, nullptr));
  renderer->targetFormat_ = device.pixelFormat();
  if (!renderer->setPixelSize(pixelWidth, pixelHeight)) return nullptr;
  return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  std::unique_ptr<RenderDevice> device = RenderDevice::createForWindow(window);
  if (!device) return nullptr;
  RenderDevice* raw = device.get();
  std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(raw, std::move(device), window));
  // The window's frame in the renderer's own format: it is copied (and scaled) onto the window
  // every frame, and a copy between unlike formats converts every pixel on the way.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(raw->sdl(), &info) == 0 && info.num_texture_formats > 0) {
    const Uint32 native = info.texture_formats[0];
    if (SDL_BITSPERPIXEL(native) == 32 && !SDL_ISPIXELFORMAT_INDEXED(native) &&
        !SDL_ISPIXELFORMAT_FOURCC(native)) {
      renderer->targetFormat_ = native;
    }
  }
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
  if (inMemory_) device_->releaseFrame(frame_.data());
  destroyTarget(device_->sdl(), target_);
  destroyTarget(device_->sdl(), present_);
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
  if ((target_ || inMemory_) && width == width_ && height == height_) return true;
  return applyLayout(width, height);
}

void SdlRenderer::setDesignSize(const Size& design) {
  if (design.width <= 0 || design.height <= 0) return;
  design_ = design;
  if (target_ || inMemory_) applyLayout(width_, height_);
}

void SdlRenderer::setUniformFit(bool uniform) {
  if (uniform == uniform_) return;
  uniform_ = uniform;
  if (target_ || inMemory_) applyLayout(width_, height_);
}

bool SdlRenderer::applyLayout(int width, int height) {
  // A window on the software renderer draws at a whole multiple of the design size and scales the
  // frame once: far fewer pixels drawn on a big screen. Everything else draws at the size shown.
  const bool wholeScale = window_ && device_->isSoftware();
  const FrameLayout layout = FrameLayout::compute(width, height, design_, uniform_, wholeScale);
  SDL_Renderer* sdl = device_->sdl();
  if (!window_ && layout.drawsTheFrame() && device_->drawsIntoMemory()) {
    // Offscreen, the whole frame drawn pixel for pixel: it is held in memory.
    if (inMemory_) device_->releaseFrame(frame_.data());
    destroyTarget(sdl, target_);
    destroyTarget(sdl, present_);
    // A frame read before anything was drawn is black, not leftover memory.
    frame_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xff000000u);
    inMemory_ = true;
    keepLayout(layout, width, height);
    return true;
  }
  // Nothing changes until every picture needed is made, so a refused size keeps the old frame.
  SDL_Texture* target = target_;
  if (!target || layout.drawWidth != layout_.drawWidth || layout.drawHeight != layout_.drawHeight) {
    target = makeTarget(sdl, targetFormat_, layout.drawWidth, layout.drawHeight);
    if (!target) return false;
  }
  SDL_Texture* present = nullptr;
  if (!window_ && !layout.drawsTheFrame()) {
    present = present_ && width == width_ && height == height_
                  ? present_
                  : makeTarget(sdl, targetFormat_, width, height);
    if (!present) {
      if (target != target_) SDL_DestroyTexture(target);
      return false;
    }
  }
  if (target != target_) destroyTarget(sdl, target_);
  if (present != present_) destroyTarget(sdl, present_);
  if (inMemory_) {
    device_->releaseFrame(frame_.data());
    frame_ = {};
    inMemory_ = false;
  }
  target_ = target;
  present_ = present;
  keepLayout(layout, width, height);
  // Scaled into place in a window; offscreen it lands pixel for pixel.
  SDL_SetTextureScaleMode(target_, window_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // A frame read before anything was drawn is black, not leftover memory.
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  for (SDL_Texture* picture : {present_, target_}) {
    if (!picture) continue;
    SDL_SetRenderTarget(sdl, picture);
    SDL_RenderClear(sdl);
  }
  return true;
}

Size SdlRenderer::getPixelSize() const {
  return {static_cast<float>(width_), static_cast<float>(height_)};
}

Rect SdlRenderer::getVisibleArea() const { return Rect(0, 0, design_.width, design_.height); }

float SdlRenderer::getDrawScale() const { return std::min(scaleX_, scaleY_); }

SDL_FPoint SdlRenderer::toPixels(const Vec2& design) const {
  // Design points are y-up from the bottom left; pixels are y-down from the top left.
  return SDL_FPoint{design.x * scaleX_,
                    static_cast<float>(layout_.drawHeight) - design.y * scaleY_};
}

void SdlRenderer::keepLayout(const FrameLayout& layout, int width, int height) {
  layout_ = layout;
  width_ = width;
  height_ = height;
  scaleX_ = static_cast<float>(layout.drawWidth) / design_.width;
  scaleY_ = static_cast<float>(layout.drawHeight) / design_.height;
}

void SdlRenderer::useTarget() {
  if (inMemory_) {
    device_->useFrame(frame_.data(), width_, height_);
    return;
  }
  SDL_Renderer* sdl = device_->sdl();
  // Offscreen views share one device, so every frame points it at its own target again.
  if (SDL_GetRenderTarget(sdl) != target_) SDL_SetRenderTarget(sdl, target_);
}

void SdlRenderer::flushSdl() {
  if (!sdlPending_) return;
  SDL_RenderFlush(device_->sdl());
  sdlPending_ = false;
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
  useTarget();
  if (inMemory_) {
    flushSdl();
    const uint32_t clear = static_cast<uint32_t>(clearColor.a) << 24 |
                           static_cast<uint32_t>(clearColor.r) << 16 |
                           static_cast<uint32_t>(clearColor.g) << 8 | clearColor.b;
    std::fill(frame_.begin(), frame_.end(), clear);
    return;
  }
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
  // A frame drawn for a capture is not the player's: a window keeps showing the last one.
  if (!window_ || capturing_) {
    if (!window_ && present_) {
      SDL_SetRenderTarget(sdl, present_);
      placeFrame();
    }
    SDL_RenderFlush(sdl);
    sdlPending_ = false;
    return;
  }
  SDL_SetRenderTarget(sdl, nullptr);
  placeFrame();
  SDL_RenderPresent(sdl);
}

void SdlRenderer::placeFrame() {
  SDL_Renderer* sdl = device_->sdl();
  const FrameLayout& l = layout_;
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  // The frame in a 3 x 3 grid: the middle cell is the picture, each other cell stretches the
  // picture's nearest edge row, column or corner pixel over it.
  const int columns[4] = {0, l.contentX, l.contentX + l.contentWidth, l.frameWidth};
  const int rows[4] = {0, l.contentY, l.contentY + l.contentHeight, l.frameHeight};
  const int sourceX[3][2] = {{0, 1}, {0, l.drawWidth}, {l.drawWidth - 1, 1}};
  const int sourceY[3][2] = {{0, 1}, {0, l.drawHeight}, {l.drawHeight - 1, 1}};
  SDL_Rect bars[8];
  int barCount = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const SDL_Rect cell{columns[column], rows[row], columns[column + 1] - columns[column],
                          rows[row + 1] - rows[row]};
      if (cell.w <= 0 || cell.h <= 0) continue;
      const SDL_Rect source{sourceX[column][0], sourceY[row][0], sourceX[column][1],
                            sourceY[row][1]};
      SDL_RenderCopy(sdl, target_, &source, &cell);
      if (row != 1 || column != 1) bars[barCount++] = cell;
    }
  }
  if (barCount > 0) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, kBarShade);
    SDL_RenderFillRects(sdl, bars, barCount);
  }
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
  if (inMemory_ && world.b == 0 && world.c == 0 &&
      blitSpans(texture, corners, color, blend, copies)) {
    return;
  }
  SDL_SetTextureBlendMode(sdlTexture, copies ? SDL_BLENDMODE_NONE : toSdl(blend));
  // SDL draws an upright quad as a scaled copy, not as triangles: only turned ones need pieces.
  const bool upright = world.b == 0 && world.c == 0;
  const int pieces = device_->isSoftware() && !upright ? softwarePiecesFor(texture, corners) : 1;
  if (pieces > 1) {
    drawInPieces(sdlTexture, corners, pieces);
  } else {
    SDL_RenderGeometry(device_->sdl(), sdlTexture, corners, 4, kQuadIndices, 6);
  }
  sdlPending_ = true;
}

int SdlRenderer::softwarePiecesFor(const Texture* texture, const SDL_Vertex* corners) {
  // SDL's software triangles multiply a texel coordinate (up to the picture's pixel size) by the
  // triangle's doubled area in half pixels in a 32-bit int. A big picture turned on a big frame
  // overflows it and reads outside the picture; drawn as a grid of smaller quads, each stays in
  // range. Quads that fit are drawn whole, pixel for pixel as before.
  const SDL_FPoint& a = corners[0].position;
  const SDL_FPoint& b = corners[1].position;
  const SDL_FPoint& c = corners[2].position;
  const double doubledArea = std::abs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                                      static_cast<double>(b.y - a.y) * (c.x - a.x));
  // In half pixels (4 times the area), a little over for the truncation of each corner.
  const double fixedArea =
      4.0 * doubledArea + 16.0 * (std::abs(b.x - a.x) + std::abs(b.y - a.y) + std::abs(c.x - a.x) +
                                  std::abs(c.y - a.y) + 1);
  const double texel = std::max(texture->getPixelWidth(), texture->getPixelHeight());
  constexpr double kLimit = 2147483647.0;
  if (fixedArea * texel < kLimit) return 1;
  // Each piece a quarter of the limit, whatever the rounding.
  return static_cast<int>(std::ceil(std::sqrt(fixedArea * texel * 4 / kLimit)));
}

void SdlRenderer::drawInPieces(SDL_Texture* texture, const SDL_Vertex* corners, int pieces) {
  // The quad is a parallelogram (an affine map of a rectangle): each grid point, and its texture
  // coordinate, lies the same fraction along both sides, so the pieces meet without a seam.
  const auto at = [corners](float u, float v) {
    const SDL_Vertex& origin = corners[0];
    const SDL_Vertex& across = corners[1];
    const SDL_Vertex& up = corners[2];
    SDL_Vertex vertex = origin;
    vertex.position.x +=
        u * (across.position.x - origin.position.x) + v * (up.position.x - origin.position.x);
    vertex.position.y +=
        u * (across.position.y - origin.position.y) + v * (up.position.y - origin.position.y);
    vertex.tex_coord.x +=
        u * (across.tex_coord.x - origin.tex_coord.x) + v * (up.tex_coord.x - origin.tex_coord.x);
    vertex.tex_coord.y +=
        u * (across.tex_coord.y - origin.tex_coord.y) + v * (up.tex_coord.y - origin.tex_coord.y);
    return vertex;
  };
  const int side = pieces + 1;
  scratch_.resize(static_cast<size_t>(side) * static_cast<size_t>(side));
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      scratch_[static_cast<size_t>(row * side + column)] =
          at(static_cast<float>(column) / static_cast<float>(pieces),
             static_cast<float>(row) / static_cast<float>(pieces));
    }
  }
  pieceIndices_.clear();
  for (int row = 0; row < pieces; ++row) {
    for (int column = 0; column < pieces; ++column) {
      const int bottomLeft = row * side + column;
      const int cell[4] = {bottomLeft, bottomLeft + 1, bottomLeft + side, bottomLeft + side + 1};
      for (const int corner : kQuadIndices) pieceIndices_.push_back(cell[corner]);
    }
  }
  SDL_RenderGeometry(device_->sdl(), texture, scratch_.data(), static_cast<int>(scratch_.size()),
                     pieceIndices_.data(), static_cast<int>(pieceIndices_.size()));
}

bool SdlRenderer::blitSpans(Texture* texture, const SDL_Vertex* corners, const Color4B& color,
                            BlendMode blend, bool copies) {
  SpanDraw draw;
  draw.source = device_->pixelsFor(texture, draw.sourcePitch, draw.alphaChannel);
  if (!draw.source) return false;
  // The rectangles SDL's software renderer makes of the same quad, to the same float steps and
  // truncations, so every sprite lands on the same pixels whichever path draws it: the source
  // from the top-left corner's and the bottom-right corner's texture coordinates, the frame
  // rectangle from their positions.
  const SDL_Vertex& topLeft = corners[2];
  const SDL_Vertex& bottomRight = corners[1];
  // Far off (or not a number): SDL's to handle, the truncations below need sane values.
  constexpr float kFar = 1 << 24;
  for (const float v :
       {topLeft.position.x, topLeft.position.y, bottomRight.position.x, bottomRight.position.y}) {
    if (!(v > -kFar && v < kFar)) return false;
  }
  // The texture coordinates are fractions of the picture; the blitter reads its pixels.
  const float textureWidth = static_cast<float>(texture->getPixelWidth());
  const float textureHeight = static_cast<float>(texture->getPixelHeight());
  draw.sourceX = static_cast<int>(topLeft.tex_coord.x * textureWidth);
  draw.sourceY = static_cast<int>(topLeft.tex_coord.y * textureHeight);
  draw.sourceWidth =
      static_cast<int>(bottomRight.tex_coord.x * textureWidth - static_cast<float>(draw.sourceX));
  draw.sourceHeight =
      static_cast<int>(bottomRight.tex_coord.y * textureHeight - static_cast<float>(draw.sourceY));
  if (draw.sourceWidth < 0) {
    draw.flipX = true;
    draw.sourceWidth = -draw.sourceWidth;
    draw.sourceX -= draw.sourceWidth;
  }
  draw.x = static_cast<int>(topLeft.position.x);
  draw.y = static_cast<int>(topLeft.position.y);
  draw.width = static_cast<int>(bottomRight.position.x - topLeft.position.x);
  draw.height = static_cast<int>(bottomRight.position.y - topLeft.position.y);
  // A source reaching outside the picture is the renderer's to clip.
  if (draw.sourceX < 0 || draw.sourceY < 0 ||
      draw.sourceX + draw.sourceWidth > texture->getPixelWidth() ||
      draw.sourceY + draw.sourceHeight > texture->getPixelHeight()) {
    return false;
  }
  draw.blend = copies                         ? SpanBlend::Copy
               : blend == BlendMode::Additive ? SpanBlend::Additive
                                              : SpanBlend::Alpha;
  draw.color = color;
  if (!SpanBlitter::takes(draw)) return false;
  flushSdl();
  return blitter_.draw(PixelRows{frame_.data(), width_, height_, width_}, draw);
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
  sdlPending_ = true;
}

void SdlRenderer::drawRect(const Rect& rect, const AffineTransform& world, const Color4B& color) {
  const SDL_FPoint bottomLeft = toPixels(world.apply({rect.minX(), rect.minY()}));
  const SDL_FPoint bottomRight = toPixels(world.apply({rect.maxX(), rect.minY()}));
  const SDL_FPoint topLeft = toPixels(world.apply({rect.minX(), rect.maxY()}));
  const SDL_FPoint topRight = toPixels(world.apply({rect.maxX(), rect.maxY()}));
  // Upright, on whole pixels, in a frame in memory (a fade's cover, a coloured layer): SDL would
  // fill the same rectangle the same way, so the blitter fills it without SDL's geometry.
  constexpr float kFar = 1 << 24;
  const auto whole = [&](float v) { return v > -kFar && v < kFar && v == static_cast<int>(v); };
  const bool upright = bottomLeft.x == topLeft.x && bottomRight.x == topRight.x &&
                       bottomLeft.y == bottomRight.y && topLeft.y == topRight.y &&
                       topLeft.x < topRight.x && topLeft.y < bottomLeft.y;
  if (!inMemory_ || !upright || !whole(topLeft.x) || !whole(topLeft.y) || !whole(bottomRight.x) ||
      !whole(bottomRight.y)) {
    Renderer::drawRect(rect, world, color);
    return;
  }
  useTarget();
  flushSdl();
  const int left = static_cast<int>(topLeft.x), top = static_cast<int>(topLeft.y);
  SpanBlitter::fill(PixelRows{frame_.data(), width_, height_, width_}, left, top,
                    static_cast<int>(bottomRight.x) - left, static_cast<int>(bottomRight.y) - top,
                    color);
}

Texture* SdlRenderer::createTextureFromFile(const std::string& fullPath) {
  return device_->loadTexture(fullPath);
}

Texture* SdlRenderer::createTextureFromPixels(int width, int height, const void* rgba,
                                              const std::string& name) {
  return device_->createTexture(width, height, rgba, name);
}

bool SdlRenderer::readPixels(std::string& rgbaOut, int& width, int& height) {
  if (inMemory_) {
    useTarget();
    flushSdl();
    rgbaOut.resize(frame_.size() * 4);
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_ARGB8888, frame_.data(), width_ * 4,
                      SDL_PIXELFORMAT_RGBA32, rgbaOut.data(), width_ * 4);
    width = width_;
    height = height_;
    return true;
  }
  if (!target_) return false;
  // Offscreen: the whole frame. In a window: the drawn picture, without the bars around it.
  SDL_Texture* source = present_ ? present_ : target_;
  const int sourceWidth = present_ ? width_ : layout_.drawWidth;
  const int sourceHeight = present_ ? height_ : layout_.drawHeight;
  SDL_Renderer* sdl = device_->sdl();
  if (SDL_GetRenderTarget(sdl) != source) SDL_SetRenderTarget(sdl, source);
  rgbaOut.resize(static_cast<size_t>(sourceWidth) * static_cast<size_t>(sourceHeight) * 4);
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgbaOut.data(), sourceWidth * 4) !=
      0) {
    log("Renderer: cannot read the frame back: %s", SDL_GetError());
    rgbaOut.clear();
    return false;
  }
  width = sourceWidth;
  height = sourceHeight;
  return true;
}

}  // namespace bw
