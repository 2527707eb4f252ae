// The game on a headless stage for the game benchmarks: the game's assets, silent sound, the
// start values every run of the app writes, an offscreen 960 x 640 view and 1/30 s frames; and
// the screens a player goes through, each ready to be brought to a busy moment.
#pragma once

#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/Destinations.h"
#include "audio/AudioEngine.h"
#include "base/Config.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "base/Settings.h"
#include "framework/SearchPaths.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "levels/GamePlaySceneFirstDate.h"
#include "levels/GamePlaySceneSnapShot.h"
#include "levels/LevelScenes.h"
#include "menus/GamePlaySceneSelection.h"
#include "menus/MainMenu.h"
#include "menus/Policy.h"
#include "platform/desktop/JavaSideStandIn.h"
#include "render/Renderer.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 30.0;

// Once per process: files, settings, sound, the offscreen view, and the desktop's stand-in for
// the app's Java side answering the ad messages as the desktop program's headless run does (its
// test ads are not drawn: they are not the game's drawing).
inline void setUpStage() {
  static bool done = false;
  if (done) return;
  done = true;
  bw::setLogEcho(false);
  char pattern[] = "/tmp/brindlewood-bench-XXXXXX";
  const char* folder = mkdtemp(pattern);
  auto& files = bw::Files::instance();
  files.setWritablePath(folder ? folder : "/tmp");
  for (const char* path : kGameSearchPaths) files.addSearchPath(path);
  // The first scene writes the start values every run of the app writes, as each screen is
  // reached through it.
  bw::Settings::instance().open(files.writablePath() + "settings.json");
  bw::AudioEngine::instance().useDevice(false);
  auto& config = bw::Config::instance();
  config.set("ads", "test");
  config.set("headless", "1");
  config.set("bannerHeight", "90");
  static JavaSideStandIn javaSide;
  javaSide.install();
  bw::View::setHeadless(true);
  auto& director = bw::Director::instance();
  if (!director.getView()) director.setView(bw::View::createOffscreen("bench", 960, 640));
  if (bw::View* view = director.getView()) {
    view->setDesignResolutionSize(960, 640, bw::ResolutionPolicy::ExactFit);
  }
  director.setAnimationInterval(kFrame);
}

inline void frames(int n) {
  auto& director = bw::Director::instance();
  for (int i = 0; i < n; ++i) director.mainLoop(kFrame);
}

// One finger on the screen, delivered the way the platform delivers it (view pixels).
class Finger {
 public:
  void down(bw::Vec2 at) {
    auto& director = bw::Director::instance();
    touch_.reset(bw::Touch::create(0, director.convertToUI(at)));
    director.getEventDispatcher().dispatchTouch(bw::TouchPhase::Began, touch_.get());
  }
  void move(bw::Vec2 to) {
    if (!touch_) return;
    auto& director = bw::Director::instance();
    touch_->moveTo(director.convertToUI(to));
    director.getEventDispatcher().dispatchTouch(bw::TouchPhase::Moved, touch_.get());
  }
  void up() {
    if (!touch_) return;
    bw::Director::instance().getEventDispatcher().dispatchTouch(bw::TouchPhase::Ended,
                                                                touch_.get());
    touch_.reset();
  }
  ~Finger() { up(); }

  // Circling over the middle of the scene, one step a frame: the eye follows it and the touch
  // sparkle trails it.
  void circle(long step) {
    const double turn = static_cast<double>(step % 90) / 90.0 * 2.0 * 3.14159265358979;
    move({static_cast<float>(480 + 220 * std::cos(turn)),
          static_cast<float>(320 + 150 * std::sin(turn))});
  }

 private:
  bw::RefPtr<bw::Touch> touch_;
};

// The centre of a node's box on the screen.
inline bw::Vec2 worldCentre(const bw::Node& node) {
  const bw::Rect box = node.getBoundingBox();
  const bw::Vec2 centre{box.midX(), box.midY()};
  return node.getParent() ? node.getParent()->convertToWorldSpace(centre) : centre;
}

// The levels in the order of the day (level index 0..9).
inline constexpr const char* kLevelNames[10] = {
    "Breakfast",   "DressUp",   "HighSchool", "FaceSpa",     "MakeUp",
    "HairStyling", "ClassRoom", "CarWashing", "PickingItem", "FirstDate"};

inline void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

// A tap as a player gives it: down, one frame, up.
inline void tap(Finger& finger, bw::Vec2 at) {
  finger.down(at);
  frames(1);
  finger.up();
}

// The map's button of the level, or null.
inline bw::Node* mapButton(bw::Scene* map, int levelIndex) {
  return map ? map->findDescendantByName("btn" + std::to_string(levelIndex + 1)) : nullptr;
}

inline bool runScene(bw::Scene* scene) {
  if (!scene) return false;
  bw::Director::instance().runWithScene(scene);
  return true;
}

// Taps the named node of the running scene; false (logged) when there is none.
inline bool tapNode(const std::string& name) {
  bw::Scene* scene = bw::Director::instance().getRunningScene();
  bw::Node* target = scene ? scene->findDescendantByName(name) : nullptr;
  if (!target) {
    bw::log("bench: no node %s on the screen", name.c_str());
    return false;
  }
  Finger finger;
  tap(finger, worldCentre(*target));
  return true;
}

// The way a player comes to each screen, from the start of the app: the first scene and the
// splash, the main menu (which asks for the banner), its play button, the map (its buttons awake
// after 3 s), a level's button and the fade into the level.
inline bool openMainMenu() {
  registerDestinations();
  if (!runScene(Policy::createScene())) return false;
  wait(7.5);
  return true;
}
inline bool openMap() {
  // The privacy panel greets the player and holds the menu until she taps OK.
  if (!openMainMenu()) return false;
  wait(2);  // its buttons answer 2 s after the menu was built
  if (!tapNode("btnOk")) return false;
  wait(0.6);
  if (!tapNode("Play")) return false;
  wait(3.5);
  return true;
}
inline bool openLevel(int levelIndex) {
  if (!openMap() || !tapNode("btn" + std::to_string(levelIndex + 1))) return false;
  wait(1);
  return true;
}

// The photo scene, as it shows the photo the first date's camera took of the first date.
inline bool openPhoto() {
  if (!openLevel(9)) return false;
  wait(10);
  auto& director = bw::Director::instance();
  director.drawScene();
  bool written = false;
  bw::captureScreen(GamePlaySceneFirstDate::kPhotoFile,
                    [&](bool success, const std::string&) { written = success; });
  for (int i = 0; i < 30 && !written; ++i) frames(1);
  if (!written) bw::log("bench: the photo was not written");
  director.reset();
  return runScene(GamePlaySceneSnapShot::createScene());
}

// A screen and how to bring it to a busy moment: put on the stage (`open`), played for `settle`
// seconds, then (when named) a tap on the node that starts its first step, and `afterTap`
// seconds of what that starts.
struct Screen {
  std::string name;
  std::function<bool()> open;
  double settle = 10;
  std::string tap;
  double afterTap = 0;
};

// Every screen a player sees for a while, in the order of the day.
inline const std::vector<Screen>& everyScreen() {
  static const std::vector<Screen> screens = [] {
    std::vector<Screen> list = {
        {"MainMenu", openMainMenu, 3, "", 0},
        {"LevelMap", openMap, 3, "", 0},
    };
    // Past each level's intro, its first step under way: the moments its end-to-end script plays
    // them at, counted from the level's coming in from the map.
    const struct {
      double settle;
      const char* tap;
      double afterTap;
    } busy[10] = {
        {19, "girl", 0.9},       // she jumps out of bed
        {3.5, "girlbtn2", 2.3},  // the girl's dresses
        {5.5, "Item8", 4},       // the story book's first page
        {7.5, "Item2", 0.5},     // the clay mask ready
        {10, "", 0},             // the face close-up
        {7.5, "item1", 2},       // the shampoo
        {16.2, "book1", 3.1},    // the book sprayed
        {18.5, "", 0},           // the dirty car
        {5.5, "", 0},            // the girl at the cash machine
        {7.5, "DummyBtn1", 2},   // the juice pouring
    };
    for (int i = 0; i < 10; ++i) {
      list.push_back({kLevelNames[i], [i] { return openLevel(i); }, busy[i].settle, busy[i].tap,
                      busy[i].afterTap});
    }
    list.push_back({"Photo", openPhoto, 2, "", 0});
    return list;
  }();
  return screens;
}

// Brings the screen to its busy moment and puts a finger down on it: the benchmark's frames
// then circle the finger (Finger::circle), the eye following it.
inline bool bringToBusyMoment(const Screen& screen, Finger& finger) {
  setUpStage();
  auto& director = bw::Director::instance();
  director.reset();
  if (!screen.open()) return false;
  wait(screen.settle);
  if (!screen.tap.empty()) {
    if (!tapNode(screen.tap)) return false;
    wait(screen.afterTap);
  }
  finger.down({480 + 220, 320});
  frames(1);
  return true;
}

// Milliseconds a frame, over `frames` frames that took `total` (0 for none).
inline double msPerFrame(std::chrono::steady_clock::duration total, long frames) {
  return frames ? std::chrono::duration<double, std::milli>(total).count() /
                      static_cast<double>(frames)
                : 0.0;
}

inline void leaveStage() {
  bw::AudioEngine::instance().clearRequests();
  bw::Director::instance().reset();
}

// One benchmark of `run` for every screen, "<group>/<screen>", each `frames` frames long.
inline void registerForEveryScreen(const std::string& group,
                                   void (*run)(benchmark::State&, const Screen&), int frames) {
  for (const Screen& screen : everyScreen()) {
    benchmark::RegisterBenchmark((group + "/" + screen.name).c_str(), run, screen)
        ->Iterations(frames)
        ->Unit(benchmark::kMillisecond);
  }
}

// Runs what is registered with the command line's options: a benchmark program's main.
inline int runRegisteredBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
