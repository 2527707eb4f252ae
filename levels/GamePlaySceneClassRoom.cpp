#include "levels/GamePlaySceneClassRoom.h"

GamePlaySceneClassRoom::GamePlaySceneClassRoom() : LevelFrame(Level::ClassRoom) {}

bw::Scene* GamePlaySceneClassRoom::createScene() {
  return createLevelSceneOf<GamePlaySceneClassRoom>();
}

GamePlaySceneClassRoom* GamePlaySceneClassRoom::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneClassRoom>(world);
}
