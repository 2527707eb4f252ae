/*
 * Builds the level map from a layout file, animates it and turns a touch on a level button into a
 * trip along the Road. Construction order matters: the button menu must exist before the exit
 * overlay, which receives it, and the map root before the level buttons are looked up below it.
 * Once the entry transition ends, a timed sequence brings the buttons in. From then on busy_ and
 * isSceneTouchEnable() together decide whether a touch may start a level.
 */
#include "menus/GamePlaySceneSelection.h"

#include <string>

#include "action/Actions.h"
#include "base/Log.h"
#include "framework/Road.h"
#include "framework/SceneFactory.h"
#include "framework/SceneParts.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "particle/ParticleSystem.h"
#include "promo/exitMenu.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"
#include "ui/Menu.h"
#include "ui/MenuItemImage.h"
#include "ui/TouchWidget.h"

namespace {
constexpr const char* kMapLayout = "SelectionScence.csb";
constexpr int kMapZ = 1;
constexpr int kButtonMenuZ = 4;
constexpr int kTouchBurstZ = 5;
constexpr int kExitOverlayZ = 100;
constexpr const char* kSelectionSound = "sounds/selection.mp3";

bw::EventDispatcher& dispatcher() { return bw::Director::instance().getEventDispatcher(); }
}  // namespace

bw::Scene* GamePlaySceneSelection::createScene() {
  return createSceneWith<GamePlaySceneSelection>(false);
}

GamePlaySceneSelection* GamePlaySceneSelection::create() {
  return createScreen<GamePlaySceneSelection>();
}

GamePlaySceneSelection* GamePlaySceneSelection::createWithLayout(const char* layoutFile) {
  auto* map = new GamePlaySceneSelection();
  // The map joins the autorelease pool only after a successful build; a failed one has no other
  // owner yet and is deleted here.
  if (map->initWithLayout(layoutFile)) {
    map->autorelease();
    return map;
  }
  delete map;
  return nullptr;
}

GamePlaySceneSelection::GamePlaySceneSelection() = default;

GamePlaySceneSelection::~GamePlaySceneSelection() = default;

bool GamePlaySceneSelection::init() { return initWithLayout(kMapLayout); }

bool GamePlaySceneSelection::initWithLayout(const char* layoutFile) {
  if (!bw::Layer::init()) return false;
  // The cache is emptied before this screen loads its own images, so the call has to stay ahead of
  // the layout, the items and the particles.
  bw::TextureCache::instance().removeAllTextures();

  touchListener_ = bw::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [this](bw::Touch* t, bw::Event* e) { return onTouchBegan(t, e); };
  dispatcher().addEventListenerWithSceneGraphPriority(touchListener_.get(), this);

  selectedLevel_ = 0;
  busy_ = false;

  homeItem_ = bw::MenuItemImage::create("home.png", "home.png",
                                        [this](bw::Ref* sender) { eventHandler(sender); });
  if (homeItem_) homeItem_->setPosition(780, 60);
  addSoundButton(900, 60, this);
  buttonMenu_ = bw::Menu::create({homeItem_});
  buttonMenu_->setPosition(0, 0);
  addChild(buttonMenu_, kButtonMenuZ);

  buildMap(layoutFile);

  touchBurst_ = bw::ParticleSystem::create("particles/selectiontouch.plist");
  if (touchBurst_) {
    addChild(touchBurst_, kTouchBurstZ);
    touchBurst_->setDuration(bw::ParticleSystem::kDurationInfinity);
    // The endless burst is silenced at once and stays so until levelButtonTouched() moves it to a
    // button and restarts it.
    touchBurst_->stopSystem();
  }

  wireLevelButtons();
  addBannerCover();
  addExitOverlay();
  return true;
}

void GamePlaySceneSelection::buildMap(const char* layoutFile) {
  mapRoot_ = bw::SceneFile::createNode(layoutFile);
  // An empty root keeps the screen working when the layout cannot be loaded: the lookups below
  // still have a parent, and no level button is found.
  if (!mapRoot_) mapRoot_ = bw::Node::create();
  mapRoot_->setPosition(480, 320);
  mapRoot_->setAnchorPoint({0.5f, 0.5f});
  addChild(mapRoot_, kMapZ);
  // The map's own timeline and the button strip's stay paused here; onEnterTransitionDidFinish()
  // starts them, while hand, car and light loop from the start.
  mapTimeline_ = SceneParts::runPausedTimeline(mapRoot_, layoutFile);

  handPointer_ = SceneParts::findPath(mapRoot_, {"HandPointer"});
  handTimeline_ = SceneParts::runPausedTimeline(handPointer_, "HandAni1.csb");
  if (handTimeline_) handTimeline_->play("HandAni", true);

  buttonStrip_ = SceneParts::findPath(mapRoot_, {"bg", "ButtonBg"});
  buttonTimeline_ = SceneParts::runPausedTimeline(buttonStrip_, "SelectionBtnAni.csb");

  car_ = SceneParts::findPath(mapRoot_, {"bg", "CarBg"});
  carTimeline_ = SceneParts::runPausedTimeline(car_, "SelectionCarAni.csb");
  if (carTimeline_) carTimeline_->play("CarMove", true);

  light_ = SceneParts::findPath(mapRoot_, {"bg", "light"});
  lightTimeline_ = SceneParts::runPausedTimeline(light_, "SelectionLight.csb");
  if (lightTimeline_) lightTimeline_->play("lightAni", true);
}

void GamePlaySceneSelection::wireLevelButtons() {
  for (int i = 0; i < kLevelCount; ++i) {
    // Names count from 1 and indices from 0, so "btn1" starts level 0 and "btn10" level 9.
    const std::string name = "btn" + std::to_string(i + 1);
    bw::Node* found = mapRoot_->getChildByName(name);
    if (!found) continue;  // that level simply cannot be chosen
    auto* button = dynamic_cast<bw::TouchWidget*>(found);
    if (!button) {
      bw::log("level button \"%s\" is not a touch widget", name.c_str());
      continue;
    }
    // The event type is ignored, so press, move and release all arrive here. The first accepted
    // one sets busy_, and that turns the following ones away.
    button->addTouchEventListener(
        [this, i](bw::Ref*, bw::TouchWidget::TouchEventType) { levelButtonTouched(i); });
  }
}

void GamePlaySceneSelection::addExitOverlay() {
  // Building it keeps the level buttons closed for the map's first 3 s.
  if (exitMenu* overlay = exitMenu::createExitMenu(buttonMenu_, this)) {
    overlay->setName("exitMenu");
    addChild(overlay, kExitOverlayZ);
  }
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  // The buttons start coming in at 1 s, and at 4.2 s their idle loop takes over the same timeline.
  // A shorter second wait could cut the entrance off.
  runAction(bw::Sequence::create({
      bw::DelayTime::create(1.0f),
      bw::CallFunc::create([this] {
        if (mapTimeline_) mapTimeline_->play("TreeAni", true);
        if (buttonTimeline_) buttonTimeline_->play("ButtonComing", false);
      }),
      bw::DelayTime::create(3.2f),
      bw::CallFunc::create([this] {
        if (buttonTimeline_) buttonTimeline_->play("ButtonAni", true);
      }),
  }));
}

void GamePlaySceneSelection::levelButtonTouched(int levelIndex) {
  selectedLevel_ = levelIndex;
  if (busy_ || !isSceneTouchEnable()) return;
  bw::log("touch is working");
  // Nothing clears this latch after a choice, so one map starts at most one level. The menu is
  // disabled with it, so that the home item cannot send the player elsewhere meanwhile.
  busy_ = true;
  buttonMenu_->setEnabled(false);

  const bw::Node* button = mapRoot_->getChildByName("btn" + std::to_string(levelIndex + 1));
  const bw::Vec2 at = button ? button->getPosition() : bw::Vec2();
  if (touchBurst_) {
    touchBurst_->setPosition(at);
    touchBurst_->resetSystem();
  }
  bw::log("position x = %f, y = %f", static_cast<double>(at.x), static_cast<double>(at.y));
  // The hand is hidden only when the first level is chosen.
  if (levelIndex == 0 && handPointer_) handPointer_->setVisible(false);
  Road::goToLevel(this, levelIndex, kSelectionSound);
}

bool GamePlaySceneSelection::onTouchBegan(bw::Touch*, bw::Event*) {
  // The listener swallows touches, so a true answer claims the touch and keeps it from listeners
  // behind this layer; while the map is busy or closed it passes on.
  return isSceneTouchEnable() && !busy_;
}

void GamePlaySceneSelection::eventHandler(bw::Ref* sender) {
  if (sender != homeItem_) return;
  // Disabled before the Road is asked, so a second tap cannot request the main menu twice.
  homeItem_->setEnabled(false);
  Road::go(this, Road::Destination::MainMenu, kSelectionSound);
}
