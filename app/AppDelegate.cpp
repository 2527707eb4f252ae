/*
 * Brings the game up at launch and halts its animation while the app is in the background. The
 * view, its design resolution, the search paths and the destinations are set before the first
 * scene is built, and that scene runs last.
 */
#include "app/AppDelegate.h"

#include "app/Destinations.h"
#include "base/Config.h"
#include "base/Files.h"
#include "framework/DesignSize.h"
#include "framework/SearchPaths.h"
#include "framework/StoredSettings.h"
#include "menus/Policy.h"
#include "render/View.h"
#include "scene/Director.h"

void AppDelegate::initGLContextAttrs() {
  bw::Application::setContextAttributes({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
  auto& director = bw::Director::instance();
  // A view set beforehand is kept, and the design resolution below is applied to it too.
  if (!director.getView()) {
    bw::View* view = bw::View::create("Brindlewood");
    director.setView(view);
  }
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 30.0);
  // The phone fills its screen exactly; the desktop asks for "uniform" (nothing stretched).
  const bool uniform = bw::Config::instance().get("fit") == "uniform";
  director.getView()->setDesignResolutionSize(
      kDesignWidth, kDesignHeight,
      uniform ? bw::ResolutionPolicy::ShowAll : bw::ResolutionPolicy::ExactFit);
  auto& files = bw::Files::instance();
  for (const char* path : kGameSearchPaths) files.addSearchPath(path);

  registerDestinations();
  // Building the first scene already writes the start values.
  bw::Scene* first = Policy::createScene();
  // Follows createScene(), so false stands whatever start values that call wrote.
  StoredSettings::isAdLoaded.set(false);
  director.runWithScene(first);
  return true;
}

void AppDelegate::applicationDidEnterBackground() { bw::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { bw::Director::instance().startAnimation(); }
