#include "levels/GamePlaySceneCarWashing.h"

GamePlaySceneCarWashing::GamePlaySceneCarWashing() : LevelFrame(Level::CarWashing) {}

bw::Scene* GamePlaySceneCarWashing::createScene() {
  return createLevelSceneOf<GamePlaySceneCarWashing>();
}

GamePlaySceneCarWashing* GamePlaySceneCarWashing::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneCarWashing>(world);
}
