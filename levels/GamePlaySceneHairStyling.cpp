#include "levels/GamePlaySceneHairStyling.h"

#include "app/SceneFactory.h"

bw::Scene* GamePlaySceneHairStyling::createScene() { return createSceneWith<GamePlaySceneHairStyling>(true); }

GamePlaySceneHairStyling* GamePlaySceneHairStyling::create() { return createScreen<GamePlaySceneHairStyling>(); }

bool GamePlaySceneHairStyling::init() { return bw::Layer::init(); }
