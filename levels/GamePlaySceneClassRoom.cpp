#include "levels/GamePlaySceneClassRoom.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlaySceneClassRoom::createScene() { return createSceneWith<GamePlaySceneClassRoom>(true); }

GamePlaySceneClassRoom* GamePlaySceneClassRoom::create() { return createScreen<GamePlaySceneClassRoom>(); }

bool GamePlaySceneClassRoom::init() { return bw::Layer::init(); }
