#include "levels/GamePlaySceneFirstDate.h"

GamePlaySceneFirstDate::GamePlaySceneFirstDate() : LevelFrame(Level::FirstDate) {}

bw::Scene* GamePlaySceneFirstDate::createScene() {
  return createLevelSceneOf<GamePlaySceneFirstDate>();
}

GamePlaySceneFirstDate* GamePlaySceneFirstDate::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneFirstDate>(world);
}
