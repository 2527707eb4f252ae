#include "levels/GamePlaySceneFirstDate.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlaySceneFirstDate::createScene() { return createSceneWith<GamePlaySceneFirstDate>(true); }

GamePlaySceneFirstDate* GamePlaySceneFirstDate::create() { return createScreen<GamePlaySceneFirstDate>(); }

bool GamePlaySceneFirstDate::init() { return bw::Layer::init(); }
