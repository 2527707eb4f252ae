#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "render/FrameLayout.h"
#include "render/RenderDevice.h"
#include "render/Renderer.h"
#include "render/SpanBlitter.h"

namespace bw {

// The renderer on SDL_Renderer. Every frame is drawn into a target picture of the design area's
// size on the frame (see FrameLayout): in a window it is then scaled into place, with bars in the
// scene's own edge colours around it, and shown; offscreen it is the result, or is placed the same
// way into a picture of the frame size. So the last frame can always be read back, whichever
// backend SDL picked.
class SdlRenderer : public Renderer {
 public:
  // Draws on the shared software device; no video subsystem and no display needed.
  static std::unique_ptr<SdlRenderer> createOffscreen(int pixelWidth, int pixelHeight);
  // Draws on the window's own device; null (logged) when the window cannot have a renderer.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
  ~SdlRenderer() override;

  // The frame size in pixels (a new target; its old contents are dropped).
  bool setPixelSize(int width, int height);
  void setDesignSize(const Size& design);
  // Uniform: the design area keeps its shape, centred, with bars; otherwise it fills the frame.
  void setUniformFit(bool uniform);
  const FrameLayout& layout() const { return layout_; }
  // Drawn at the end of every frame, before it is shown or read.
  void setOverlay(std::function<void(Renderer&)> overlay) { overlay_ = std::move(overlay); }
  RenderDevice& device() const { return *device_; }
  // The window's drawable size in pixels (the frame size follows it).
  static Size windowPixelSize(SDL_Window* window);

  Size getPixelSize() const override;
  Rect getVisibleArea() const override;  // the design area
  float getDrawScale() const override;
  void beginFrame(const Color4B& clearColor) override;
  void endFrame() override;
  void drawTexture(Texture* texture, const Rect& source, const Size& localSize,
                   const AffineTransform& world, const Color4B& color, BlendMode blend,
                   bool flipX) override;
  void drawTriangles(Texture* texture, const Vertex* vertices, int count, BlendMode blend) override;
  void drawRect(const Rect& rect, const AffineTransform& world, const Color4B& color) override;
  Texture* createTextureFromFile(const std::string& fullPath) override;
  Texture* createTextureFromPixels(int width, int height, const void* rgba,
                                   const std::string& name) override;
  bool readPixels(std::string& rgbaOut, int& width, int& height) override;
  void setDrawingForCapture(bool capturing) override { capturing_ = capturing; }

 private:
  SdlRenderer(RenderDevice* device, std::unique_ptr<RenderDevice> ownDevice, SDL_Window* window);
  SDL_FPoint toPixels(const Vec2& design) const;
  void useTarget();
  // Lays the design area out on a frame of this size; false (logged) keeps the old layout.
  bool applyLayout(int width, int height);
  // The layout and frame size now in use, and the scale they give.
  void keepLayout(const FrameLayout& layout, int width, int height);
  // Draws the finished picture into place on the current render target, bars included.
  void placeFrame();
  // Before the span blitter writes, SDL's queued drawing lands.
  void flushSdl();
  bool blitSpans(Texture* texture, const SDL_Vertex* corners, const Color4B& color, BlendMode blend,
                 bool copies);
  // How many pieces a side a quad needs on the software renderer (1: drawn whole); corners as in
  // drawTexture.
  static int softwarePiecesFor(const Texture* texture, const SDL_Vertex* corners);
  void drawInPieces(SDL_Texture* texture, const SDL_Vertex* corners, int pieces);

  std::unique_ptr<RenderDevice> ownDevice_;  // a window's; offscreen uses the shared one
  RenderDevice* device_ = nullptr;
  SDL_Window* window_ = nullptr;    // not owned
  SDL_Texture* target_ = nullptr;   // what is drawn, at the layout's draw size
  SDL_Texture* present_ = nullptr;  // offscreen, when the drawn picture is not the whole frame
  // Offscreen, when the drawn picture is the whole frame, on a device that draws into memory: the
  // frame itself (ARGB8888, no target_). Sprites neither turned nor sheared go through the span
  // blitter, the rest through SDL into the same pixels.
  std::vector<uint32_t> frame_;
  bool inMemory_ = false;
  bool sdlPending_ = false;
  SpanBlitter blitter_;
  Uint32 targetFormat_ = SDL_PIXELFORMAT_RGBA32;
  int width_ = 0;  // the frame
  int height_ = 0;
  Size design_{960, 640};
  bool uniform_ = false;
  FrameLayout layout_;
  float scaleX_ = 1;  // pixels per design point
  float scaleY_ = 1;
  std::function<void(Renderer&)> overlay_;
  bool inOverlay_ = false;
  bool capturing_ = false;
  std::vector<SDL_Vertex> scratch_;  // reused by drawTriangles: no allocation per frame
  std::vector<int> pieceIndices_;
};

}  // namespace bw
