#pragma once

#include "levels/LevelFrame.h"

namespace bw {
class PhysicsWorld;
class Scene;
}  // namespace bw

// The face-spa level: the shared frame (controls, effects, next and home) until its script is
// written.
class GamePlaySceneFaceSpa : public LevelFrame {
 public:
  GamePlaySceneFaceSpa();
  static bw::Scene* createScene();
  static GamePlaySceneFaceSpa* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override {}
};
