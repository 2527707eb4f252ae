/*
 * Pairs a renderer with either an SDL window or an offscreen picture and fits the design area onto
 * it. create() tries the window and falls back to createOffscreen at each step that fails, so
 * callers get null only when that fails too. Later size and design changes are passed on to the
 * renderer, whose layout then answers the scale and point conversions.
 */
#include "render/View.h"

#include <SDL.h>

#include "base/Log.h"
#include "render/SdlRenderer.h"

namespace bw {

namespace {

bool headlessMode = false;
int defaultWidth = 960;
int defaultHeight = 640;

// The cast is unchecked, so the renderer must be an SdlRenderer; both create functions see to
// that.
SdlRenderer* sdlRendererOf(const std::unique_ptr<Renderer>& renderer) {
  // Every view's renderer is made here, on SDL.
  return static_cast<SdlRenderer*>(renderer.get());
}

}  // namespace

void View::setHeadless(bool headless) { headlessMode = headless; }

bool View::isHeadless() { return headlessMode; }

void View::setDefaultFrameSize(int pixelWidth, int pixelHeight) {
  // A refused size leaves the earlier defaults in place.
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    log("View: default frame size %dx%d refused", pixelWidth, pixelHeight);
    return;
  }
  defaultWidth = pixelWidth;
  defaultHeight = pixelHeight;
}

Size View::getDefaultFrameSize() {
  return {static_cast<float>(defaultWidth), static_cast<float>(defaultHeight)};
}

View* View::create(const std::string& name) {
  if (headlessMode) return createOffscreen(name, defaultWidth, defaultHeight);
  // SDL counts subsystem starts, so video that is already up is not started again.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("View: no display (%s); drawing offscreen", SDL_GetError());
    return createOffscreen(name, defaultWidth, defaultHeight);
  }
  SDL_Window* window =
      SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, defaultWidth,
                       defaultHeight, SDL_WINDOW_RESIZABLE);
  if (!window) {
    log("View: cannot open a window (%s); drawing offscreen", SDL_GetError());
    return createOffscreen(name, defaultWidth, defaultHeight);
  }
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createForWindow(window);
  if (!renderer) {
    // No View owns the window yet, so it has to be destroyed here or it would stay open beside the
    // offscreen view.
    SDL_DestroyWindow(window);
    log("View: the window cannot be drawn in; drawing offscreen");
    return createOffscreen(name, defaultWidth, defaultHeight);
  }
  auto* view = new View();
  view->name_ = name;
  view->offscreen_ = false;
  view->window_ = window;
  // Taken from the renderer, as the size in pixels need not be the size the window was asked for.
  view->frameSize_ = renderer->getPixelSize();
  view->renderer_ = std::move(renderer);
  // The caller must retain the view to keep it past the next drain of the autorelease pool.
  view->autorelease();
  return view;
}

View* View::createOffscreen(const std::string& name, int pixelWidth, int pixelHeight) {
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(pixelWidth, pixelHeight);
  if (!renderer) {
    log("View: cannot make an offscreen view of %dx%d", pixelWidth, pixelHeight);
    return nullptr;
  }
  auto* view = new View();
  view->name_ = name;
  view->offscreen_ = true;
  view->frameSize_ = renderer->getPixelSize();
  view->renderer_ = std::move(renderer);
  view->autorelease();
  return view;
}

View::~View() {
  // The renderer (and its textures) goes before the window it draws in.
  renderer_.reset();
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

void View::setFrameSize(float width, float height) {
  // The fraction is cut before the check, so 0.5 becomes 0 and is refused.
  const int pixelWidth = static_cast<int>(width);
  const int pixelHeight = static_cast<int>(height);
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    log("View: frame size %gx%g refused", static_cast<double>(width), static_cast<double>(height));
    return;
  }
  if (window_) {
    auto* window = static_cast<SDL_Window*>(window_);
    const Size current = SdlRenderer::windowPixelSize(window);
    if (current.width != static_cast<float>(pixelWidth) ||
        current.height != static_cast<float>(pixelHeight)) {
      SDL_SetWindowSize(window, pixelWidth, pixelHeight);
    }
  }
  // When the renderer turns the size down, frameSize_ goes on reporting the old one.
  if (sdlRendererOf(renderer_)->setPixelSize(pixelWidth, pixelHeight)) {
    frameSize_ = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
  }
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // Zero must not reach design_, since getScaleX and getScaleY divide by it.
  if (width <= 0 || height <= 0) {
    log("View: design size %gx%g refused", static_cast<double>(width), static_cast<double>(height));
    return;
  }
  design_ = {width, height};
  policy_ = policy;
  SdlRenderer* renderer = sdlRendererOf(renderer_);
  renderer->setDesignSize(design_);
  renderer->setUniformFit(policy == ResolutionPolicy::ShowAll);
}

float View::getScaleX() const {
  // A content width of 1440 pixels over a design width of 960 gives 1.5.
  return static_cast<float>(sdlRendererOf(renderer_)->layout().contentWidth) / design_.width;
}

float View::getScaleY() const {
  return static_cast<float>(sdlRendererOf(renderer_)->layout().contentHeight) / design_.height;
}

Vec2 View::viewToDesign(const Vec2& viewPoint) const {
  return sdlRendererOf(renderer_)->layout().toDesign(viewPoint, design_);
}

Vec2 View::designToView(const Vec2& designPoint) const {
  return sdlRendererOf(renderer_)->layout().toFrame(designPoint, design_);
}

void View::setOverlayDrawer(std::function<void(Renderer&)> drawer) {
  sdlRendererOf(renderer_)->setOverlay(std::move(drawer));
}

}  // namespace bw
