#pragma once

#include "levels/LevelFrame.h"

namespace bw {
class PhysicsWorld;
class Scene;
}  // namespace bw

// The make-up level: the shared frame (controls, effects, next and home) until its script is
// written.
class GamePlaySceneMakeUp : public LevelFrame {
 public:
  GamePlaySceneMakeUp();
  static bw::Scene* createScene();
  static GamePlaySceneMakeUp* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override {}
};
