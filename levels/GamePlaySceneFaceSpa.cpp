#include "levels/GamePlaySceneFaceSpa.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlaySceneFaceSpa::createScene() { return createSceneWith<GamePlaySceneFaceSpa>(true); }

GamePlaySceneFaceSpa* GamePlaySceneFaceSpa::create() { return createScreen<GamePlaySceneFaceSpa>(); }

bool GamePlaySceneFaceSpa::init() { return bw::Layer::init(); }
