#include "levels/GamePlaySceneBreakFast.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlaySceneBreakFast::createScene() { return createSceneWith<GamePlaySceneBreakFast>(true); }

GamePlaySceneBreakFast* GamePlaySceneBreakFast::create() { return createScreen<GamePlaySceneBreakFast>(); }

bool GamePlaySceneBreakFast::init() { return bw::Layer::init(); }
