#pragma once

#include <cstdint>
#include <vector>

#include "base/Geometry.h"

namespace bw {

// ARGB8888 pixels, row by row from the top; `pitch` counts pixels.
struct PixelRows {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

enum class SpanBlend { Copy, Alpha, Additive };

// One picture rectangle drawn onto a rectangle of the frame, neither turned nor sheared.
struct SpanDraw {
  const uint32_t* source = nullptr;  // the picture's ARGB8888 pixels (straight alpha)
  int sourcePitch = 0;               // in pixels
  bool alphaChannel = true;          // false: a picture decoded without alpha (all opaque)
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  int x = 0, y = 0, width = 0, height = 0;  // on the frame; may reach past its edges
  bool flipX = false;
  SpanBlend blend = SpanBlend::Alpha;
  Color4B color;  // tint (r, g, b) and fade (a)
};

// Draws pictures that are neither turned nor sheared straight into the frame's pixels: each row a
// run of nearest-neighbour samples, tinted, faded and blended. Every sample and every level is
// the one the renderer's general drawing puts on the same pixel, so a frame does not change with
// the path a sprite takes (the pixel tests hold the two side by side).
class SpanBlitter {
 public:
  // False (and nothing drawn) for the few draws it leaves to the renderer's general path.
  bool draw(const PixelRows& frame, const SpanDraw& draw);
  static bool takes(const SpanDraw& draw);
  // A rectangle of plain colour (the part of it on the frame) blended over the frame the way the
  // renderer blends a filled rectangle: the colour premultiplied by its alpha, each frame level
  // kept by 255 - alpha, both divided by 255 and cut toward zero.
  static void fill(const PixelRows& frame, int x, int y, int width, int height, Color4B color);

 private:
  template <class Row>
  void blendRows(const PixelRows& frame, const SpanDraw& draw, int firstColumn, int firstRow,
                 int rows, int incY, const Row& op);

  // Kept between draws: no allocation per sprite.
  std::vector<int> columns_;       // source column of each drawn frame column
  std::vector<uint32_t> samples_;  // one row's gathered source pixels
};

}  // namespace bw
