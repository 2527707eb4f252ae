#pragma once

#include "scene/Node.h"

namespace bw {

// A full-screen node: the visible size, its lower-left corner at its position, scaled around its
// anchor point (the centre until changed).
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  const char* kind() const override { return "layer"; }
};

// A layer filled with one colour.
class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& color);
  bool init() override;
  bool initWithColor(const Color4B& color);
  void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace bw
