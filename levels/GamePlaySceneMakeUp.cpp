#include "levels/GamePlaySceneMakeUp.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlaySceneMakeUp::createScene() { return createSceneWith<GamePlaySceneMakeUp>(true); }

GamePlaySceneMakeUp* GamePlaySceneMakeUp::create() { return createScreen<GamePlaySceneMakeUp>(); }

bool GamePlaySceneMakeUp::init() { return bw::Layer::init(); }
