#pragma once

#include "levels/LevelFrame.h"

namespace bw {
class PhysicsWorld;
class Scene;
}  // namespace bw

// The hair-styling level: the shared frame (controls, effects, next and home) until its script is
// written.
class GamePlaySceneHairStyling : public LevelFrame {
 public:
  GamePlaySceneHairStyling();
  static bw::Scene* createScene();
  static GamePlaySceneHairStyling* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override {}
};
