#pragma once

namespace bw {

// Colour, depth and stencil sizes the game asks of its drawing surface.
struct ContextAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// The one application object. The platform calls these as the app starts, goes to the background
// and comes back.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* getInstance();

  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  static void setContextAttributes(const ContextAttributes& attributes);
  static const ContextAttributes& getContextAttributes();
};

}  // namespace bw
