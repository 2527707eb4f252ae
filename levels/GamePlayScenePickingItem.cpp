#include "levels/GamePlayScenePickingItem.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlayScenePickingItem::createScene() { return createSceneWith<GamePlayScenePickingItem>(true); }

GamePlayScenePickingItem* GamePlayScenePickingItem::create() { return createScreen<GamePlayScenePickingItem>(); }

bool GamePlayScenePickingItem::init() { return bw::Layer::init(); }
