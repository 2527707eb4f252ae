#pragma once

#include "levels/LevelFrame.h"

namespace bw {
class PhysicsWorld;
class Scene;
}  // namespace bw

// The picking-item level: the shared frame (controls, effects, next and home) until its script is
// written.
class GamePlayScenePickingItem : public LevelFrame {
 public:
  GamePlayScenePickingItem();
  static bw::Scene* createScene();
  static GamePlayScenePickingItem* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override {}
};
