#include "levels/GamePlaySceneDressUp.h"

GamePlaySceneDressUp::GamePlaySceneDressUp() : LevelFrame(Level::DressUp) {}

bw::Scene* GamePlaySceneDressUp::createScene() {
  return createLevelSceneOf<GamePlaySceneDressUp>();
}

GamePlaySceneDressUp* GamePlaySceneDressUp::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneDressUp>(world);
}
