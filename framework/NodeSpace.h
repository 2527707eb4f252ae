#pragma once

#include "base/Geometry.h"

namespace bw {
class FiniteTimeAction;
class Node;
}  // namespace bw

// The one coordinate rule of every screen. A point is always given together with its space: the
// world (the design area as it is drawn, after the banner's squeeze) or the own coordinates of a
// node (a level's touch points are in the level's node space, the design area before the squeeze).
// A null space means the world. Boxes are nodes' bounding boxes, compared in one space.
namespace NodeSpace {

// The point, given in `from`'s coordinates, in `to`'s.
bw::Vec2 convert(bw::Vec2 point, const bw::Node* from, const bw::Node* to);

// The node's box holds the point given in `space`'s coordinates. Visibility is not asked: the
// levels answer on hidden hot spots.
bool hits(const bw::Node* node, bw::Vec2 point, const bw::Node* space);
// The node is shown and its box holds the point given in world space (the overlays' buttons).
bool hitsShown(const bw::Node* node, bw::Vec2 worldPoint);
// The two nodes' boxes overlap.
bool overlap(const bw::Node* a, const bw::Node* b);

// Where the node's anchor lies in `space`'s coordinates.
bw::Vec2 positionIn(const bw::Node* node, const bw::Node* space);
// Puts the node's anchor on the point given in `space`'s coordinates.
void place(bw::Node* node, bw::Vec2 point, const bw::Node* space);
// A flight of the node it runs on onto `goal`'s anchor: every frame the goal's position is taken
// into the flying node's parent's coordinates, so the flight ends where the goal is, also when
// the goal moves (a breathing character) or the banner's squeeze changes on the way.
bw::FiniteTimeAction* flyOnto(float seconds, bw::Node* goal);

}  // namespace NodeSpace
