/*
 * Sets up nodes that fill the director's visible size, and a variant that paints itself in one
 * colour. That colour is split at setup into the node's own colour and opacity, so changing or
 * cascading either one alters the fill, and drawing uses only the values handed to it.
 */
#include "scene/Layer.h"

#include "render/Renderer.h"
#include "scene/Director.h"

namespace bw {

Layer* Layer::create() {
  auto* layer = new Layer();
  if (layer->init()) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

bool Layer::init() {
  if (!Node::init()) return false;
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getVisibleSize());
  return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
  auto* layer = new LayerColor();
  if (layer->initWithColor(color)) {
    layer->autorelease();
    return layer;
  }
  delete layer;
  return nullptr;
}

// Plain init leaves the layer black at opacity 0, so it paints nothing until its opacity is
// raised.
bool LayerColor::init() { return initWithColor({0, 0, 0, 0}); }

bool LayerColor::initWithColor(const Color4B& color) {
  if (!Layer::init()) return false;
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
  if (state.opacity == 0) return;
  const Size& size = getContentSize();
  renderer.drawRect(Rect(0, 0, size.width, size.height), state.world,
                    Color4B{state.color.r, state.color.g, state.color.b, state.opacity});
}

}  // namespace bw
