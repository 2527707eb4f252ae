#include "menus/MainMenu.h"

#include "app/SceneFactory.h"

bw::Scene* MainMenu::createScene() { return createSceneWith<MainMenu>(true); }

MainMenu* MainMenu::create() { return createScreen<MainMenu>(); }

bool MainMenu::init() { return bw::Layer::init(); }
