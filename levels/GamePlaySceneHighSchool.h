#pragma once

#include "levels/LevelFrame.h"

namespace bw {
class PhysicsWorld;
class Scene;
}  // namespace bw

// The high-school level: the shared frame (controls, effects, next and home) until its script is
// written.
class GamePlaySceneHighSchool : public LevelFrame {
 public:
  GamePlaySceneHighSchool();
  static bw::Scene* createScene();
  static GamePlaySceneHighSchool* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override {}
};
