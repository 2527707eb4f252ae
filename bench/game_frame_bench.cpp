// Whole headless frames of every screen from a busy moment on (3 s of play, 90 frames, a finger
// circling over the screen): the director's frame (actions, timelines, particles, timers) and
// drawing into the offscreen picture. The allocation counter
// shows what the per-frame path allocates (it should stay near zero once a screen is running).
//
// BRINDLEWOOD_BENCH_SHOTS=FOLDER writes each screen's busy frame there as a picture, to see what
// is measured.
//
// DrawVsNaive draws the same draw list of each screen two ways in every iteration: as the game
// draws it (opaque pictures copied, what cannot show left out) and naively, every node with a
// blended SDL call; it reports both times and their ratio, and stops with an error if the two
// frames differ by a single pixel.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>

#include "GameStage.h"
#include "render/RenderDevice.h"
#include "render/SdlRenderer.h"
#include "render/Texture.h"
#include "scene/DrawList.h"
#include "scene/Sprite.h"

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

// Every screen is measured over the same stretch of play, so runs compare.
constexpr int kFramesMeasured = 90;

void wholeFrames(benchmark::State& state, const bench::Screen& screen) {
  bench::Finger finger;
  if (!bench::bringToBusyMoment(screen, finger)) {
    state.SkipWithError("the screen cannot be made");
    return;
  }
  auto& director = bw::Director::instance();
  long frames = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    finger.circle(frames);
    director.mainLoop(bench::kFrame);
    director.drawScene();
    ++frames;
  }
  state.counters["allocations/frame"] =
      frames ? static_cast<double>(allocations.load() - before) / static_cast<double>(frames) : 0;
  finger.up();
  bench::leaveStage();
}

// Every node of the list with one SDL call, blended, whatever it is and wherever it is: the
// drawing the game would do without knowing what cannot show.
class NaiveDrawing {
 public:
  explicit NaiveDrawing(bw::SdlRenderer& renderer) : renderer_(renderer) {
    const bw::Size pixels = renderer.getPixelSize();
    const bw::Rect design = renderer.getVisibleArea();
    scaleX_ = pixels.width / design.size.width;
    scaleY_ = pixels.height / design.size.height;
    height_ = pixels.height;
  }

  void draw(const bw::DrawList& list) {
    for (const bw::DrawItem& item : list.items()) {
      auto* sprite = dynamic_cast<bw::Sprite*>(item.node);
      if (sprite && sprite->getTexture()) {
        drawSprite(*sprite, item.state);
      } else {
        item.node->draw(renderer_, item.state);  // labels, particles, layers: their own calls
      }
    }
  }

 private:
  SDL_FPoint toPixels(bw::Vec2 p) const { return {p.x * scaleX_, height_ - p.y * scaleY_}; }

  void drawSprite(bw::Sprite& sprite, const bw::DrawState& state) {
    bw::Texture* texture = sprite.getTexture();
    SDL_Texture* sdl = renderer_.device().textureFor(texture);
    if (!sdl) return;
    const bw::Rect& source = sprite.getTextureRect();
    const auto tw = static_cast<float>(texture->getWidth());
    const auto th = static_cast<float>(texture->getHeight());
    float left = source.minX() / tw, right = source.maxX() / tw;
    if (sprite.isFlippedX()) std::swap(left, right);
    const float top = source.minY() / th, bottom = source.maxY() / th;
    const SDL_Color tint{state.color.r, state.color.g, state.color.b, state.opacity};
    const bw::Size& size = sprite.getContentSize();
    const SDL_Vertex corners[4] = {
        {toPixels(state.world.apply({0, 0})), tint, {left, bottom}},
        {toPixels(state.world.apply({size.width, 0})), tint, {right, bottom}},
        {toPixels(state.world.apply({0, size.height})), tint, {left, top}},
        {toPixels(state.world.apply({size.width, size.height})), tint, {right, top}},
    };
    static constexpr int kQuad[6] = {0, 1, 2, 2, 1, 3};
    SDL_SetTextureBlendMode(sdl,
                            sprite.isAdditiveBlending() ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_.device().sdl(), sdl, corners, 4, kQuad, 6);
  }

  bw::SdlRenderer& renderer_;
  float scaleX_ = 1, scaleY_ = 1, height_ = 640;
};

void drawVsNaive(benchmark::State& state, const bench::Screen& screen) {
  bench::Finger finger;
  if (!bench::bringToBusyMoment(screen, finger)) {
    state.SkipWithError("the screen cannot be made");
    return;
  }
  auto& director = bw::Director::instance();
  auto* renderer = dynamic_cast<bw::SdlRenderer*>(director.getRenderer());
  if (!renderer) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  NaiveDrawing naive(*renderer);
  bw::DrawList list;
  const bw::Color4B black{0, 0, 0, 255};
  const auto drawFrame = [&](bool skipping) {
    renderer->beginFrame(black);
    if (skipping) {
      list.draw(*renderer);
    } else {
      naive.draw(list);
    }
    renderer->endFrame();
  };

  if (const char* folder = std::getenv("BRINDLEWOOD_BENCH_SHOTS"); folder && *folder) {
    director.drawScene();
    bw::captureScreen(std::string(folder) + "/" + screen.name + ".png",
                      [](bool, const std::string&) {});
  }

  // Both ways must give the player the same picture.
  list.build(director.getRunningScene());
  std::string skippedPixels, naivePixels;
  int width = 0, height = 0;
  drawFrame(true);
  renderer->readPixels(skippedPixels, width, height);
  drawFrame(false);
  renderer->readPixels(naivePixels, width, height);
  if (skippedPixels != naivePixels) {
    state.SkipWithError("the naive frame differs from the game's frame");
    return;
  }

  using Clock = std::chrono::steady_clock;
  Clock::duration skippingTime{}, naiveTime{};
  long frames = 0;
  for (auto _ : state) {
    finger.circle(frames);
    director.mainLoop(bench::kFrame);
    list.build(director.getRunningScene());
    const auto start = Clock::now();
    drawFrame(true);
    const auto middle = Clock::now();
    drawFrame(false);
    const auto end = Clock::now();
    skippingTime += middle - start;
    naiveTime += end - middle;
    ++frames;
  }
  const auto ms = [&](Clock::duration total) { return bench::msPerFrame(total, frames); };
  state.counters["game_ms"] = ms(skippingTime);
  state.counters["naive_ms"] = ms(naiveTime);
  state.counters["naive/game"] = ms(skippingTime) > 0 ? ms(naiveTime) / ms(skippingTime) : 0;
  state.counters["nodes"] = static_cast<double>(list.items().size());
  finger.up();
  bench::leaveStage();
}

}  // namespace

int main(int argc, char** argv) {
  bench::registerForEveryScreen("Frame", wholeFrames, kFramesMeasured);
  bench::registerForEveryScreen("DrawVsNaive", drawVsNaive, kFramesMeasured);
  return bench::runRegisteredBenchmarks(argc, argv);
}
