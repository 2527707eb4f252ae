#include "levels/GamePlayScenePickingItem.h"

GamePlayScenePickingItem::GamePlayScenePickingItem() : LevelFrame(Level::PickingItem) {}

bw::Scene* GamePlayScenePickingItem::createScene() {
  return createLevelSceneOf<GamePlayScenePickingItem>();
}

GamePlayScenePickingItem* GamePlayScenePickingItem::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlayScenePickingItem>(world);
}
