#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace bw {

class Renderer;

// How the design area meets a frame of another shape. ExactFit stretches it over the whole frame;
// ShowAll scales it the same both ways and centres it, with bars in the scene's edge colours.
enum class ResolutionPolicy { ExactFit, ShowAll };

// The surface the game draws on: a window or an offscreen picture, its size in pixels, and the
// design resolution fitted onto it.
class View : public Ref {
 public:
  // A window when the platform runs with a display, an offscreen picture when headless.
  static View* create(const std::string& name);
  static View* createOffscreen(const std::string& name, int pixelWidth, int pixelHeight);
  ~View() override;

  // Headless runs (and tests) get offscreen views from create(); no display is needed.
  static void setHeadless(bool headless);
  static bool isHeadless();
  // The frame size create() gives a new window or offscreen view (960 x 640 unless set), e.g. a
  // 1080 x 720 test device.
  static void setDefaultFrameSize(int pixelWidth, int pixelHeight);
  static Size getDefaultFrameSize();

  const std::string& getName() const { return name_; }
  Size getFrameSize() const { return frameSize_; }
  // A window resize or a test device of another size. Offscreen, the picture gets the new size; a
  // window is resized to it unless it already has it (the runner calls this after every resize).
  void setFrameSize(float width, float height);
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  // Frame pixels per design point.
  float getScaleX() const;
  float getScaleY() const;
  // View coordinates (frame pixels, y down) to design points (y up) and back. Points on the bars
  // lie outside the design area.
  Vec2 viewToDesign(const Vec2& viewPoint) const;
  Vec2 designToView(const Vec2& designPoint) const;
  Size getVisibleSize() const { return design_; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  Renderer* getRenderer() const { return renderer_.get(); }
  bool isOffscreen() const { return offscreen_; }
  // Backend window handle (an SDL_Window), null offscreen.
  void* windowHandle() const { return window_; }
  // Drawn over every frame after the scene, before the frame is shown or read back (the desktop
  // stand-in for what the phone shows over the game, such as an ad banner).
  void setOverlayDrawer(std::function<void(Renderer&)> drawer);

 private:
  View() = default;
  std::string name_;
  Size frameSize_{960, 640};
  Size design_{960, 640};
  ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
  bool offscreen_ = true;
  void* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace bw
