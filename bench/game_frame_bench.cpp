// A whole frame of the game's busiest screens, headless: the director's frame (actions,
// timelines, particles, timers) and drawing into the offscreen picture. The allocation counter
// shows what the per-frame path allocates (it should stay near zero once a screen is running).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/SearchPaths.h"
#include "audio/AudioEngine.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "levels/GamePlaySceneBreakFast.h"
#include "levels/GamePlaySceneMakeUp.h"
#include "menus/GamePlaySceneSelection.h"
#include "menus/MainMenu.h"
#include "render/View.h"
#include "scene/Director.h"

namespace {
std::atomic<long> allocations{0};
}

// Counting replacements of the global allocator; GCC cannot see that new and delete pair up here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void setUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  bw::setLogEcho(false);
  char pattern[] = "/tmp/brindlewood-bench-XXXXXX";
  const char* folder = mkdtemp(pattern);
  auto& files = bw::Files::instance();
  files.setWritablePath(folder ? folder : "/tmp");
  for (const char* path : kGameSearchPaths) files.addSearchPath(path);
  bw::Settings::instance().open(files.writablePath() + "settings.json");
  bw::Settings::instance().setBool("soundState", true);
  bw::Settings::instance().setBool("effectState", true);
  bw::AudioEngine::instance().useDevice(false);
  bw::View::setHeadless(true);
  auto& director = bw::Director::instance();
  if (!director.getView()) director.setView(bw::View::createOffscreen("bench", 960, 640));
}

template <typename Screen>
void runFrames(benchmark::State& state) {
  setUpOnce();
  auto& director = bw::Director::instance();
  director.reset();
  director.runWithScene(Screen::createScene());
  // Past the loading screen and the intro animations.
  for (int i = 0; i < 300; ++i) director.mainLoop(1.0 / 30.0);
  long frames = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    director.mainLoop(1.0 / 30.0);
    director.drawScene();
    ++frames;
  }
  state.counters["allocations/frame"] =
      frames ? static_cast<double>(allocations.load() - before) / static_cast<double>(frames) : 0;
  bw::AudioEngine::instance().clearRequests();
  director.reset();
}

void MainMenuFrame(benchmark::State& state) { runFrames<MainMenu>(state); }
void LevelMapFrame(benchmark::State& state) { runFrames<GamePlaySceneSelection>(state); }
void BreakfastFrame(benchmark::State& state) { runFrames<GamePlaySceneBreakFast>(state); }
// The face close up fills the screen with pictures drawn at nearly three times their size.
void MakeUpFrame(benchmark::State& state) { runFrames<GamePlaySceneMakeUp>(state); }

}  // namespace

BENCHMARK(MainMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelMapFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BreakfastFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(MakeUpFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
