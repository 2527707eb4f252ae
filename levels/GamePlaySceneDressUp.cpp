#include "levels/GamePlaySceneDressUp.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlaySceneDressUp::createScene() { return createSceneWith<GamePlaySceneDressUp>(true); }

GamePlaySceneDressUp* GamePlaySceneDressUp::create() { return createScreen<GamePlaySceneDressUp>(); }

bool GamePlaySceneDressUp::init() { return bw::Layer::init(); }
