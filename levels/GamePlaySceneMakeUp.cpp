#include "levels/GamePlaySceneMakeUp.h"

GamePlaySceneMakeUp::GamePlaySceneMakeUp() : LevelFrame(Level::MakeUp) {}

bw::Scene* GamePlaySceneMakeUp::createScene() { return createLevelSceneOf<GamePlaySceneMakeUp>(); }

GamePlaySceneMakeUp* GamePlaySceneMakeUp::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneMakeUp>(world);
}
