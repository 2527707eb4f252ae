#pragma once

#include "levels/LevelFrame.h"

namespace bw {
class PhysicsWorld;
class Scene;
}  // namespace bw

// The classroom level: the shared frame (controls, effects, next and home) until its script is
// written.
class GamePlaySceneClassRoom : public LevelFrame {
 public:
  GamePlaySceneClassRoom();
  static bw::Scene* createScene();
  static GamePlaySceneClassRoom* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override {}
};
