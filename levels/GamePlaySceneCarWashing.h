#pragma once

#include "levels/LevelFrame.h"

namespace bw {
class PhysicsWorld;
class Scene;
}  // namespace bw

// The car-washing level: the shared frame (controls, effects, next and home) until its script is
// written.
class GamePlaySceneCarWashing : public LevelFrame {
 public:
  GamePlaySceneCarWashing();
  static bw::Scene* createScene();
  static GamePlaySceneCarWashing* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override {}
};
