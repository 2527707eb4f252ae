#include "levels/GamePlaySceneFaceSpa.h"

GamePlaySceneFaceSpa::GamePlaySceneFaceSpa() : LevelFrame(Level::FaceSpa) {}

bw::Scene* GamePlaySceneFaceSpa::createScene() {
  return createLevelSceneOf<GamePlaySceneFaceSpa>();
}

GamePlaySceneFaceSpa* GamePlaySceneFaceSpa::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneFaceSpa>(world);
}
