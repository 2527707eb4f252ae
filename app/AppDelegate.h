/*
 * Declares the launch and background hooks that the game overrides from the application base
 * class.
 */
#pragma once

#include "scene/Application.h"

// The game's application object.
class AppDelegate : public bw::Application {
 public:
  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
