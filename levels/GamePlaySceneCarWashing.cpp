#include "levels/GamePlaySceneCarWashing.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlaySceneCarWashing::createScene() { return createSceneWith<GamePlaySceneCarWashing>(true); }

GamePlaySceneCarWashing* GamePlaySceneCarWashing::create() { return createScreen<GamePlaySceneCarWashing>(); }

bool GamePlaySceneCarWashing::init() { return bw::Layer::init(); }
