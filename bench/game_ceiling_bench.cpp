// This machine's ceiling for each screen's frame, beside the game's own frame, in the same run.
//
// Each iteration plays one frame of the screen at its busy moment (the same 3 s of play, with the
// finger circling, as game_frame_bench), then blends the pixels that frame drew once more through
// a plain loop the compiler vectorises: premultiplied source-over, one source pixel per frame
// pixel, no scaling, no tint, no clipping work. Those are the pixels the game's drawing touches
// (every drawn quad clipped to the frame, every triangle by its area), so the loop is the least
// any drawing of that frame can cost on this machine. Timing both inside one iteration, side by
// side, keeps the ratio steady when the machine is loaded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GameStage.h"
#include "render/Renderer.h"
#include "scene/DrawList.h"

namespace {

constexpr int kFramesMeasured = 90;

// A span of the frame written by one drawing call: rows y..y+h of columns x..x+w.
struct Span {
  int x, y, w, h;
};

// Stands in for the frame's renderer while the draw list is drawn: it draws nothing and keeps
// the frame pixels each call would have written.
class PixelCounter : public bw::Renderer {
 public:
  PixelCounter(bw::Size pixels, bw::Rect visible) : pixels_(pixels), visible_(visible) {
    scaleX_ = pixels.width / visible.size.width;
    scaleY_ = pixels.height / visible.size.height;
  }

  const std::vector<Span>& spans() const { return spans_; }
  void clear() { spans_.clear(); }

  bw::Size getPixelSize() const override { return pixels_; }
  bw::Rect getVisibleArea() const override { return visible_; }
  void beginFrame(const bw::Color4B&) override {}
  void endFrame() override {}
  void drawTexture(bw::Texture*, const bw::Rect&, const bw::Size& localSize,
                   const bw::AffineTransform& world, const bw::Color4B&, bw::BlendMode,
                   bool) override {
    const float w = localSize.width, h = localSize.height;
    const bw::Vec2 corners[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({w, h}),
                                 world.apply({0, h})};
    addPolygon(corners, 4);
  }
  void drawTriangles(bw::Texture*, const bw::Vertex* vertices, int count, bw::BlendMode) override {
    for (int i = 0; i + 2 < count; i += 3) {
      const bw::Vec2 corners[3] = {vertices[i].position, vertices[i + 1].position,
                                   vertices[i + 2].position};
      addPolygon(corners, 3);
    }
  }
  bw::Texture* createTextureFromFile(const std::string&) override { return nullptr; }
  bw::Texture* createTextureFromPixels(int, int, const void*, const std::string&) override {
    return nullptr;
  }
  bool readPixels(std::string&, int&, int&) override { return false; }

 private:
  // The polygon's pixel bounds clipped to the frame; a turned one keeps only its own area, laid
  // out as a span of the same number of pixels inside those bounds.
  void addPolygon(const bw::Vec2* design, int n) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f, twiceArea = 0;
    for (int i = 0; i < n; ++i) {
      const float x = design[i].x * scaleX_, y = design[i].y * scaleY_;
      const float nx = design[(i + 1) % n].x * scaleX_, ny = design[(i + 1) % n].y * scaleY_;
      twiceArea += x * ny - nx * y;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(static_cast<int>(pixels_.width), static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(static_cast<int>(pixels_.height), static_cast<int>(std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0) return;
    const float box = (maxX - minX) * (maxY - minY);
    const float share = box > 0 ? std::min(1.0f, std::fabs(twiceArea) * 0.5f / box) : 0;
    const int h = std::max(1, static_cast<int>(std::lround((y1 - y0) * share)));
    spans_.push_back({x0, y0, x1 - x0, h});
  }

  bw::Size pixels_;
  bw::Rect visible_;
  float scaleX_ = 1, scaleY_ = 1;
  std::vector<Span> spans_;
};

// Premultiplied source-over of one row, four channels at once in 32-bit lanes: the plain loop a
// compiler turns into vector code.
void blendRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i], d = dst[i];
    const uint32_t keep = 255 - (s >> 24);
    uint32_t rb = (d & 0x00ff00ffu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((d >> 8) & 0x00ff00ffu) * keep + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    dst[i] = s + (rb | ag);
  }
}

class Ceiling {
 public:
  Ceiling(int width, int height)
      : width_(width),
        frame_(static_cast<size_t>(width) * height, 0xff000000u),
        source_(static_cast<size_t>(width) * height) {
    // Half-transparent premultiplied pixels: nothing for the loop to skip.
    uint32_t seed = 12345;
    for (uint32_t& pixel : source_) {
      seed = seed * 1664525u + 1013904223u;
      const uint32_t alpha = 64 + (seed >> 25);
      const uint32_t level = (seed >> 8) % (alpha + 1);
      pixel = alpha << 24 | level << 16 | (level / 2) << 8 | level / 3;
    }
  }

  void blend(const std::vector<Span>& spans) {
    for (const Span& span : spans) {
      for (int row = span.y; row < span.y + span.h; ++row) {
        const size_t at = static_cast<size_t>(row) * width_ + span.x;
        blendRow(frame_.data() + at, source_.data() + at, span.w);
      }
    }
    benchmark::DoNotOptimize(frame_.data());
    benchmark::ClobberMemory();
  }

 private:
  int width_;
  std::vector<uint32_t> frame_, source_;
};

void frameAgainstCeiling(benchmark::State& state, const bench::Screen& screen) {
  bench::Finger finger;
  if (!bench::bringToBusyMoment(screen, finger)) {
    state.SkipWithError("the screen cannot be made");
    return;
  }
  auto& director = bw::Director::instance();
  bw::Renderer* renderer = director.getRenderer();
  const bw::Size pixels = renderer->getPixelSize();
  PixelCounter counter(pixels, renderer->getVisibleArea());
  Ceiling ceiling(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
  bw::DrawList list;

  using Clock = std::chrono::steady_clock;
  Clock::duration frameTime{}, drawTime{}, ceilingTime{};
  double drawnPixels = 0;
  long frames = 0;
  for (auto _ : state) {
    finger.circle(frames);
    const auto start = Clock::now();
    director.mainLoop(bench::kFrame);
    const auto drawStart = Clock::now();
    director.drawScene();
    const auto end = Clock::now();
    frameTime += end - start;
    drawTime += end - drawStart;

    // The frame just drawn, its calls counted (outside the timing).
    list.build(director.getRunningScene());
    counter.clear();
    list.draw(counter);
    for (const Span& span : counter.spans()) drawnPixels += static_cast<double>(span.w) * span.h;

    const auto ceilingStart = Clock::now();
    ceiling.blend(counter.spans());
    ceilingTime += Clock::now() - ceilingStart;
    ++frames;
  }
  const auto ms = [&](Clock::duration total) { return bench::msPerFrame(total, frames); };
  state.counters["frame_ms"] = ms(frameTime);
  state.counters["draw_ms"] = ms(drawTime);
  state.counters["ceiling_ms"] = ms(ceilingTime);
  state.counters["frame/ceiling"] = ms(ceilingTime) > 0 ? ms(frameTime) / ms(ceilingTime) : 0;
  state.counters["Mpixels"] = frames ? drawnPixels / static_cast<double>(frames) / 1e6 : 0;
  finger.up();
  bench::leaveStage();
}

}  // namespace

int main(int argc, char** argv) {
  bench::registerForEveryScreen("Ceiling", frameAgainstCeiling, kFramesMeasured);
  return bench::runRegisteredBenchmarks(argc, argv);
}
