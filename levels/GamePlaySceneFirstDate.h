#pragma once

#include "levels/LevelFrame.h"

namespace bw {
class PhysicsWorld;
class Scene;
}  // namespace bw

// The first-date level: the shared frame (controls, effects, next and home) until its script is
// written.
class GamePlaySceneFirstDate : public LevelFrame {
 public:
  GamePlaySceneFirstDate();
  static bw::Scene* createScene();
  static GamePlaySceneFirstDate* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override {}
};
