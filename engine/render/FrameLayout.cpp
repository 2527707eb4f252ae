/*
 * Works out where the design area lands on a frame, then converts points between the two. Both
 * conversions use the content rectangle, not the draw size, so drawing at a lower resolution does
 * not shift touches or positions.
 */
#include "render/FrameLayout.h"

#include <algorithm>
#include <cmath>

namespace bw {

FrameLayout FrameLayout::compute(int frameWidth, int frameHeight, const Size& design, bool uniform,
                                 bool wholeScale) {
  FrameLayout layout;
  layout.frameWidth = frameWidth;
  layout.frameHeight = frameHeight;
  layout.contentWidth = frameWidth;
  layout.contentHeight = frameHeight;
  // Without a usable size there is no scale to divide out; the whole frame serves as content.
  if (frameWidth <= 0 || frameHeight <= 0 || design.width <= 0 || design.height <= 0) {
    layout.drawWidth = frameWidth;
    layout.drawHeight = frameHeight;
    return layout;
  }
  const double scaleX = frameWidth / static_cast<double>(design.width);
  const double scaleY = frameHeight / static_cast<double>(design.height);
  double scale = std::min(scaleX, scaleY);
  if (uniform) {
    // Rounding may neither shrink the content to nothing nor push it past the frame.
    layout.contentWidth =
        std::clamp(static_cast<int>(std::lround(design.width * scale)), 1, frameWidth);
    layout.contentHeight =
        std::clamp(static_cast<int>(std::lround(design.height * scale)), 1, frameHeight);
    layout.contentX = (frameWidth - layout.contentWidth) / 2;
    layout.contentY = (frameHeight - layout.contentHeight) / 2;
  }
  layout.drawWidth = layout.contentWidth;
  layout.drawHeight = layout.contentHeight;
  if (wholeScale) {
    // A hair of tolerance: a 1920 x 1280 frame is exactly twice the design, whatever the rounding.
    const double whole = std::max(1.0, std::floor(scale + 1e-6));
    // Below scale 1 the factor stays 1 and the design exceeds the content, so the content size
    // caps it.
    layout.drawWidth = std::min(layout.contentWidth, static_cast<int>(design.width * whole));
    layout.drawHeight = std::min(layout.contentHeight, static_cast<int>(design.height * whole));
  }
  return layout;
}

// Measures y up from the content's bottom edge. In that same layout contentX is 60, and frame
// point (960, 600) becomes (480, 320).
Vec2 FrameLayout::toDesign(const Vec2& framePoint, const Size& design) const {
  if (contentWidth <= 0 || contentHeight <= 0) return framePoint;
  return {(framePoint.x - static_cast<float>(contentX)) * design.width /
              static_cast<float>(contentWidth),
          (static_cast<float>(contentY + contentHeight) - framePoint.y) * design.height /
              static_cast<float>(contentHeight)};
}

Vec2 FrameLayout::toFrame(const Vec2& designPoint, const Size& design) const {
  if (design.width <= 0 || design.height <= 0) return designPoint;
  return {static_cast<float>(contentX) +
              designPoint.x * static_cast<float>(contentWidth) / design.width,
          static_cast<float>(contentY + contentHeight) -
              designPoint.y * static_cast<float>(contentHeight) / design.height};
}

}  // namespace bw
