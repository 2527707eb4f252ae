/*
 * Default drawing for backends that don't override it: an unbounded visible area, and a plain
 * rectangle passed as two triangles to the backend's drawTriangles.
 */
#include "render/Renderer.h"

namespace bw {

Rect Renderer::getVisibleArea() const {
  constexpr float kFar = 1e9f;
  // Spans -1e9 to 1e9 on both axes.
  return Rect(-kFar, -kFar, 2 * kFar, 2 * kFar);
}

void Renderer::drawRect(const Rect& rect, const AffineTransform& world, const Color4B& color) {
  // Each corner is transformed separately, so rotation and skew survive.
  const Vec2 bottomLeft = world.apply({rect.minX(), rect.minY()});
  const Vec2 bottomRight = world.apply({rect.maxX(), rect.minY()});
  const Vec2 topLeft = world.apply({rect.minX(), rect.maxY()});
  const Vec2 topRight = world.apply({rect.maxX(), rect.maxY()});
  const Vertex vertices[6] = {
      {bottomLeft, color, {}}, {bottomRight, color, {}}, {topLeft, color, {}},
      {topLeft, color, {}},    {bottomRight, color, {}}, {topRight, color, {}},
  };
  drawTriangles(nullptr, vertices, 6, BlendMode::Alpha);
}

}  // namespace bw
