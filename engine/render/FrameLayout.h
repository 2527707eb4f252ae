#pragma once

#include "base/Geometry.h"

namespace bw {

// Where the design area lands on a frame and at what size it is drawn.
// Exact fit stretches it over the whole frame; uniform scales it by the same factor both ways and
// centres it, leaving bars on the frame's longer side. The picture is drawn at `drawWidth` x
// `drawHeight` pixels and then scaled once into `content` (frame pixels, top-left origin).
struct FrameLayout {
  int frameWidth = 0;
  int frameHeight = 0;
  int contentX = 0;
  int contentY = 0;
  int contentWidth = 0;
  int contentHeight = 0;
  int drawWidth = 0;
  int drawHeight = 0;

  // wholeScale: draw at the design size times the largest whole factor that fits (at least 1),
  // so a slow renderer draws fewer pixels and scales the frame once.
  static FrameLayout compute(int frameWidth, int frameHeight, const Size& design, bool uniform,
                             bool wholeScale);

  // True when the drawn picture is the whole frame, pixel for pixel.
  bool drawsTheFrame() const {
    return contentX == 0 && contentY == 0 && drawWidth == frameWidth && drawHeight == frameHeight &&
           contentWidth == frameWidth && contentHeight == frameHeight;
  }
  bool hasBars() const { return contentWidth != frameWidth || contentHeight != frameHeight; }
  // Frame pixels (y down) to design points (y up) and back.
  Vec2 toDesign(const Vec2& framePoint, const Size& design) const;
  Vec2 toFrame(const Vec2& designPoint, const Size& design) const;
};

}  // namespace bw
