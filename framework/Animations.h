#pragma once

#include "base/Geometry.h"
#include "framework/loadBanner.h"

namespace bw {
class Node;
class Scene;
}  // namespace bw

// The framework class every screen inherits: scene changes, the scene-touch gate, the eye follower
// and node utilities. Constructing one opens the gate.
class Animations : public loadBanner {
 public:
  Animations();

  // Both replace the running scene through a 0.5 s fade through black.
  void runScene(bw::Scene* scene);
  void runWithInterScene(bw::Scene* scene);

  // The gate is one stored flag shared by every scene ("touchState", missing = open).
  void enableSceneTouch();
  void disableSceneTouch();
  bool isSceneTouchEnable();

  // Turns an eye towards the touch point by up to `reach` points off its rest position.
  void iMover(float reach, bw::Node* eye, bw::Vec2 restPosition, bw::Vec2 touchPoint);
  int getQuardent(bw::Vec2 p, bw::Vec2 q);
  // The child's box in the coordinates of the parent's parent (right for a moved parent).
  bw::Rect getChildRect(bw::Node* parent, bw::Node* child);
  // A bouncing pulse between two scales, for ever.
  void scaleUpDown(bw::Node* node, float t, float s1, float s2);
};
