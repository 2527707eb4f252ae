#include "levels/GamePlaySceneHighSchool.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlaySceneHighSchool::createScene() { return createSceneWith<GamePlaySceneHighSchool>(true); }

GamePlaySceneHighSchool* GamePlaySceneHighSchool::create() { return createScreen<GamePlaySceneHighSchool>(); }

bool GamePlaySceneHighSchool::init() { return bw::Layer::init(); }
