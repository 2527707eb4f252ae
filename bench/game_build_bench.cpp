// How long a player waits. LevelBuild: from the tap on a level's button on the map to the first
// frame that shows the level, its pictures decoded and uploaded (off the main thread while the
// map fades out; the fade waits at its half for what is left), with the slowest frame of the tap
// and of the fade beside it. The map is reached as a player
// reaches it (start, splash, main menu, play), so the cache holds what it holds for a player: the
// pictures of the menu and the map, none of the level's own. StartUp: from
// nothing to the first drawn frame, through the desktop runner as the program starts, with an
// empty picture cache; StartUpToSplash goes on to the first frame that shows the splash.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>

#include "GameStage.h"
#include "menus/Splash.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/Options.h"
#include "render/TextureCache.h"
#include "scene/TransitionFade.h"

namespace {

// The scene whose picture the frame shows: during a fade, the outgoing one until the half.
bw::Scene* drawnScene() {
  bw::Scene* running = bw::Director::instance().getRunningScene();
  if (auto* fade = dynamic_cast<bw::TransitionFade*>(running)) {
    return fade->showsIncoming() ? fade->getInScene() : fade->getOutScene();
  }
  return running;
}

bw::Layer* layerOf(bw::Scene* scene) {
  if (!scene) return nullptr;
  for (bw::Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<bw::Layer*>(child)) return layer;
  }
  return nullptr;
}

// Frames, each drawn, until one shows a screen of class Screen; false after 20 s of game time.
template <typename Screen>
bool drawUntilShown() {
  auto& director = bw::Director::instance();
  for (int i = 0; i < 600; ++i) {
    director.mainLoop(bench::kFrame);
    director.drawScene();
    bw::Layer* layer = layerOf(drawnScene());
    if (layer && typeid(*layer) == typeid(Screen)) return true;
  }
  return false;
}

using Clock = std::chrono::steady_clock;

// With BW_PERF_CONTROL naming the control fifo of `perf record --control=fifo:FIFO -D -1`, the
// profile holds only the timed part of each run (the setup, the way to the map, is left out).
void tellProfiler(const char* command) {
  static const char* fifo = std::getenv("BW_PERF_CONTROL");
  if (!fifo) return;
  // Kept open: perf stops reading a control fifo once its writer has closed it.
  static std::ofstream control(fifo);
  control << command << std::endl;
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Frames, each drawn, until one shows a scene other than `leaving`; the slowest frame's time in
// `worstMs`.
bool drawUntilSceneLeaves(bw::Scene* leaving, double& worstMs) {
  auto& director = bw::Director::instance();
  for (int i = 0; i < 600; ++i) {
    const Clock::time_point start = Clock::now();
    director.mainLoop(bench::kFrame);
    director.drawScene();
    worstMs = std::max(worstMs, millisecondsSince(start));
    bw::Scene* shown = drawnScene();
    if (shown && shown != leaving) return true;
  }
  return false;
}

void levelBuild(benchmark::State& state, int levelIndex) {
  bench::setUpStage();
  auto& director = bw::Director::instance();
  double tapMs = 0, fadeMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    director.reset();
    bw::TextureCache::instance().removeAllTextures();
    if (!bench::openMap()) {
      state.SkipWithError("the map cannot be opened");
      break;
    }
    bw::Scene* map = director.getRunningScene();
    director.drawScene();
    bw::Node* target = bench::mapButton(map, levelIndex);
    if (!target) {
      state.SkipWithError("the map has no such button");
      break;
    }
    const bw::Vec2 centre = bench::worldCentre(*target);
    bench::Finger finger;
    state.ResumeTiming();
    tellProfiler("enable");

    // The tap's frame: the level is built in its touch handler.
    const Clock::time_point tap = Clock::now();
    finger.down(centre);
    director.mainLoop(bench::kFrame);
    director.drawScene();
    finger.up();
    tapMs = std::max(tapMs, millisecondsSince(tap));
    if (!drawUntilSceneLeaves(map, fadeMs)) {
      state.SkipWithError("the level never showed");
      break;
    }
    tellProfiler("disable");
  }
  // The slowest of every run: the tap's frame, and the fade's frames up to the level's first.
  state.counters["tapFrameMs"] = tapMs;
  state.counters["worstFadeFrameMs"] = fadeMs;
  bench::leaveStage();
}

Options headlessOptions(const std::string& dataDir) {
  Options options;
  options.headless = true;
  options.dataDir = dataDir;
  options.seed = 1;
  return options;
}

template <typename Shown>
void startUp(benchmark::State& state, bool untilSplash) {
  const std::string dataDir =
      (std::filesystem::temp_directory_path() / "brindlewood-bench-startup").string() + "/";
  std::filesystem::create_directories(dataDir);
  for (auto _ : state) {
    state.PauseTiming();
    bw::Director::instance().reset();
    bw::TextureCache::instance().removeAllTextures();
    bw::Files::instance().clearSearchPaths();
    std::ostringstream err;
    state.ResumeTiming();
    {
      DesktopRunner runner(headlessOptions(dataDir));
      if (!runner.start(err)) {
        state.SkipWithError(err.str().c_str());
        break;
      }
      runner.advanceFrame();
      bw::Director::instance().drawScene();
      if (untilSplash && !drawUntilShown<Shown>()) {
        state.SkipWithError("the splash never showed");
        break;
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

void StartUp(benchmark::State& state) { startUp<Splash>(state, false); }
void StartUpToSplash(benchmark::State& state) { startUp<Splash>(state, true); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("StartUp", StartUp)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StartUpToSplash", StartUpToSplash)->Unit(benchmark::kMillisecond);
  for (int i = 0; i < 10; ++i) {
    benchmark::RegisterBenchmark((std::string("LevelBuild/") + bench::kLevelNames[i]).c_str(),
                                 levelBuild, i)
        ->Unit(benchmark::kMillisecond);
  }
  return bench::runRegisteredBenchmarks(argc, argv);
}
