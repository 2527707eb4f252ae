#pragma once

#include "levels/LevelFrame.h"

namespace bw {
class PhysicsWorld;
class Scene;
}  // namespace bw

// The dress-up level: the shared frame (controls, effects, next and home) until its script is
// written.
class GamePlaySceneDressUp : public LevelFrame {
 public:
  GamePlaySceneDressUp();
  static bw::Scene* createScene();
  static GamePlaySceneDressUp* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override {}
};
