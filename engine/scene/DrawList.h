#pragma once

#include <cstddef>
#include <vector>

#include "scene/Node.h"

namespace bw {

class Renderer;

// One node as it is drawn: its world transform and cascaded colour and opacity.
struct DrawItem {
  Node* node = nullptr;
  DrawState state;
  size_t sequence = 0;  // position in the tree traversal; keeps the global-z sort stable
};

// The nodes of a tree in draw order: each node's children with negative local z before it, the
// rest after, then a stable sort by global z. Drawing and touch priority use the same order, so
// the node drawn on top is the first to be offered a touch. The list keeps its storage between
// frames.
class DrawList {
 public:
  // Hidden nodes (and everything below them) are left out unless includeHidden is set: touch
  // priority ranks listeners of hidden nodes too.
  void build(Node* root, bool includeHidden = false);
  // Skips what cannot show: nodes at opacity 0, wholly outside the renderer's visible area, or
  // under an opaque picture that hides the whole of it.
  void draw(Renderer& renderer) const;
  const std::vector<DrawItem>& items() const { return items_; }
  // Position of the node in the list, or -1 when it is not in it.
  long indexOf(const Node* node) const;
  void clear() { items_.clear(); }

 private:
  void visit(Node* node, const DrawState& parent, bool includeHidden);

  std::vector<DrawItem> items_;
};

}  // namespace bw
