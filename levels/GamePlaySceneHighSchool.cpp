#include "levels/GamePlaySceneHighSchool.h"

GamePlaySceneHighSchool::GamePlaySceneHighSchool() : LevelFrame(Level::HighSchool) {}

bw::Scene* GamePlaySceneHighSchool::createScene() {
  return createLevelSceneOf<GamePlaySceneHighSchool>();
}

GamePlaySceneHighSchool* GamePlaySceneHighSchool::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneHighSchool>(world);
}
