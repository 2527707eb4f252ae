#pragma once

#include "base/Geometry.h"
#include "framework/loadBanner.h"

namespace bw {
class Node;
}  // namespace bw

// The framework class every screen inherits: the eye follower and node utilities. Scenes change
// through the road (framework/Road.h); who may touch is the touch owner's (framework/TouchOwner.h).
class Animations : public loadBanner {
 public:
  // Nothing holds the screen: the scene may take touches.
  bool isSceneTouchEnable();

  // Turns an eye towards the touch point by up to `reach` points off its rest position.
  void iMover(float reach, bw::Node* eye, bw::Vec2 restPosition, bw::Vec2 touchPoint);
  int getQuardent(bw::Vec2 p, bw::Vec2 q);
  // The child's box in the coordinates of the parent's parent (right for a moved parent).
  bw::Rect getChildRect(bw::Node* parent, bw::Node* child);
  // A bouncing pulse between two scales, for ever.
  void scaleUpDown(bw::Node* node, float t, float s1, float s2);
};
