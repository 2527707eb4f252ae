#include "levels/GamePlaySceneHairStyling.h"

GamePlaySceneHairStyling::GamePlaySceneHairStyling() : LevelFrame(Level::HairStyling) {}

bw::Scene* GamePlaySceneHairStyling::createScene() {
  return createLevelSceneOf<GamePlaySceneHairStyling>();
}

GamePlaySceneHairStyling* GamePlaySceneHairStyling::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneHairStyling>(world);
}
