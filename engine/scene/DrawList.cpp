/*
 * Flattens a node tree into a list of items in drawing order, then paints that list. A recursive
 * walk combines each node's transform, colour and opacity with its parent's and appends the node
 * between its children below and above; a sort by global z follows only when the values differ.
 * Drawing goes backwards to find a starting point, then forwards to paint. Items hold plain node
 * pointers, so the list must be rebuilt or cleared once a node in it is destroyed.
 */
#include "scene/DrawList.h"

#include <algorithm>

#include "render/Renderer.h"

namespace bw {

void DrawList::build(Node* root, bool includeHidden) {
  items_.clear();
  if (!root) return;
  visit(root, DrawState{}, includeHidden);
  // Comparing with the first item is enough: if all match it, traversal order already is the draw
  // order.
  bool layered = false;
  for (const DrawItem& item : items_) {
    if (item.node->getGlobalZOrder() != items_.front().node->getGlobalZOrder()) {
      layered = true;
      break;
    }
  }
  // The sequence number makes the sort stable without the buffer std::stable_sort allocates.
  if (layered) {
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
      const float za = a.node->getGlobalZOrder(), zb = b.node->getGlobalZOrder();
      if (za != zb) return za < zb;
      return a.sequence < b.sequence;
    });
  }
}

void DrawList::visit(Node* node, const DrawState& parent, bool includeHidden) {
  if (!node->isVisible() && !includeHidden) return;
  DrawState state;
  state.world = parent.world * node->getNodeToParentTransform();
  // The integer division rounds down: 128 under a parent at 128 gives 16384 / 255 = 64.
  state.opacity = static_cast<uint8_t>(node->getOpacity() * parent.opacity / 255);
  const Color3B& own = node->getColor();
  state.color = {static_cast<uint8_t>(own.r * parent.color.r / 255),
                 static_cast<uint8_t>(own.g * parent.color.g / 255),
                 static_cast<uint8_t>(own.b * parent.color.b / 255)};

  // Children are kept sorted by local z, so the negative ones come first.
  const std::vector<Node*>& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    visit(children[i], state, includeHidden);
  }
  // The size before the push is this item's index in the traversal.
  items_.push_back(DrawItem{node, state, items_.size()});
  for (; i < children.size(); ++i) visit(children[i], state, includeHidden);
}

void DrawList::draw(Renderer& renderer) const {
  const Rect screen = renderer.getVisibleArea();
  // Nothing drawn before the last picture that hides the whole screen can show.
  size_t first = 0;
  // The test comes before the decrement, so index 0 is examined and an empty list ends at once.
  // With no match, first stays 0.
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i].state.opacity != 0 && items_[i].node->hidesArea(items_[i].state, screen)) {
      first = i;
      break;
    }
  }
  for (size_t i = first; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    if (item.state.opacity == 0) continue;  // cascaded opacity 0 paints nothing
    Rect box;
    // The box is read only when drawnBox returns true; a node that cannot tell its bounds is
    // painted wherever it is.
    if (item.node->drawnBox(item.state, box) && !box.intersectsRect(screen)) continue;
    item.node->draw(renderer, item.state);
  }
}

long DrawList::indexOf(const Node* node) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].node == node) return static_cast<long>(i);
  }
  return -1;
}

}  // namespace bw
