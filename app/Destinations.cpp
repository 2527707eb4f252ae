/*
 * Gives the road the functions that make the game's screens; only their addresses are passed, so
 * registering builds no scene.
 */
#include "app/Destinations.h"

#include "framework/Road.h"
#include "levels/GamePlaySceneSnapShot.h"
#include "levels/LevelLayout.h"
#include "levels/LevelScenes.h"
#include "menus/GamePlaySceneSelection.h"
#include "menus/MainMenu.h"
#include "menus/Splash.h"

void registerDestinations() {
  Road::registerDestination(Road::Destination::Splash, &Splash::createScene);
  Road::registerDestination(Road::Destination::MainMenu, &MainMenu::createScene);
  Road::registerDestination(Road::Destination::LevelMap, &GamePlaySceneSelection::createScene);
  // The photo comes in slowly, like a picture developing.
  Road::registerDestination(Road::Destination::Photo, &GamePlaySceneSnapShot::createScene, 0.8f);
  // The levels share one function, registered with their count rather than as separate
  // destinations.
  Road::registerLevels(kLevelCount, &createLevelScene);
}
