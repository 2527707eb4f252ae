/*
 * Lays the end-of-level layer over a finished level. init loads the board and the star-burst
 * scene, hides the caller's menu and keeps pointers to the named parts; after that ParticalPlay or
 * showLevel starts one of the two shows. showLevel takes the screen hold first and sets
 * menuActive_ a frame later, and onTouchBegan needs both: the hold decides whether a touch is
 * claimed, the flag whether a button may act. Refresh and next both leave through runSceneNumber,
 * home goes straight to Road.
 */
#include "services/LevelUp.h"

#include <string>

#include "action/Actions.h"
#include "base/Log.h"
#include "base/Random.h"
#include "framework/Road.h"
#include "framework/SceneParts.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "particle/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"
#include "ui/Menu.h"

namespace {
constexpr const char* kBoardFile = "levelUpMenu.csb";
constexpr const char* kCompletionFile = "CompletionEffect.csb";
constexpr int kBoardZ = 15;
constexpr float kBoardGlobalZ = 10.0f;
constexpr int kCompletionZ = 5;
constexpr float kStarInterval = 0.7f;
constexpr const char* kSelectionSound = "sounds/selection.mp3";

bw::EventDispatcher& dispatcher() { return bw::Director::instance().getEventDispatcher(); }

// Null when the parent is missing, the child is missing or the child is not a particle system.
// Callers store that null as it is, and restart skips it, so an absent effect costs only a log
// line.
bw::ParticleSystem* particleChild(bw::Node* parent, const std::string& name) {
  bw::Node* node = parent ? parent->getChildByName(name) : nullptr;
  auto* particles = dynamic_cast<bw::ParticleSystem*>(node);
  if (!particles) bw::log("level-complete menu: no particle system \"%s\"", name.c_str());
  return particles;
}

void restart(bw::ParticleSystem* particles) {
  if (particles) particles->resetSystem();
}
}  // namespace

LevelUp* LevelUp::createLevelUp(bw::Menu* menu, bw::Layer* layer, int levelNumber) {
  return create(menu, layer, levelNumber);
}

LevelUp* LevelUp::create(bw::Menu* menu, bw::Layer* layer, int levelNumber) {
  return bw::createAutoreleased<LevelUp>(menu, layer, levelNumber);
}

LevelUp::LevelUp() = default;

LevelUp::~LevelUp() = default;

bool LevelUp::init(bw::Menu* menu, bw::Layer*, int levelNumber) {
  if (!bw::Layer::init()) return false;
  levelNumber_ = levelNumber;
  touchListener_ = bw::EventListenerTouchOneByOne::create();
  // A touch for which onTouchBegan returns true stops here; one answered with false goes on to the
  // listeners below.
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [this](bw::Touch* t, bw::Event* e) { return onTouchBegan(t, e); };
  dispatcher().addEventListenerWithSceneGraphPriority(touchListener_.get(), this);

  menuActive_ = false;
  board_ = bw::SceneFile::createNode(kBoardFile);
  // An empty node stands in for a board that did not load, so the placing and adding below always
  // have something to work on.
  if (!board_) board_ = bw::Node::create();
  if (menu) {
    // This class never shows the menu again; the board's buttons leave by changing scene.
    menu->setEnabled(false);
    menu->setVisible(false);
  }
  board_->setPosition(480, 320);
  board_->setAnchorPoint({0.5f, 0.5f});
  board_->setScale(1.0f);
  addChild(board_, kBoardZ);
  board_->setGlobalZOrder(kBoardGlobalZ);

  completionEffect_ = bw::SceneFile::createNode(kCompletionFile);
  if (!completionEffect_) completionEffect_ = bw::Node::create();
  completionEffect_->setPosition(480, 320);
  completionEffect_->setAnchorPoint({0.5f, 0.5f});
  addChild(completionEffect_, kCompletionZ);
  for (int i = 0; i < kStarCount; ++i) {
    // The scene names count from 1 and the array from 0: "Star1" lands in stars_[0], "Star5" in
    // stars_[4].
    stars_[i] = particleChild(completionEffect_, "Star" + std::to_string(i + 1));
  }

  boardTimeline_ = bw::SceneFile::createTimeline(kBoardFile);
  // Attached once here; showLevel and showStars later only choose which named animation it plays.
  if (boardTimeline_) board_->runAction(boardTimeline_.get());

  boardBackground_ = SceneParts::findPath(board_, {"bg"});
  homeButton_ = SceneParts::findPath(boardBackground_, {"home"});
  nextButton_ = SceneParts::findPath(boardBackground_, {"next"});
  refreshButton_ = SceneParts::findPath(boardBackground_, {"refresh"});
  levelNo_ = SceneParts::findPath(boardBackground_, {"levelNo"});
  if (auto* number = dynamic_cast<bw::Sprite*>(levelNo_)) {
    // Level 7 shows "levelupNumebrs/7.png". The folder name is used exactly as spelt, so change it
    // only together with the assets.
    number->setTexture("levelupNumebrs/" + std::to_string(levelNumber_) + ".png");
  }

  for (int i = 0; i < 3; ++i) {
    particleStars_[i] = particleChild(boardBackground_, "particleStar" + std::to_string(i + 1));
    // Kept quiet until showStars restarts it, otherwise it could emit before the board is in.
    if (particleStars_[i]) particleStars_[i]->stopSystem();
  }
  return true;
}

void LevelUp::onEnterTransitionDidFinish() { Animations::onEnterTransitionDidFinish(); }

void LevelUp::onExit() {
  // Without this the hold could outlast the board's time on stage and keep the screen taken.
  boardHold_.release();
  Animations::onExit();
}

// Counts from 1: 3 reads particleStars_[2], while 0 and 4 give null, as does a star that init
// could not find.
bw::ParticleSystem* LevelUp::getParticleStar(int i) const {
  return i >= 1 && i <= 3 ? particleStars_[i - 1] : nullptr;
}

bw::ParticleSystem* LevelUp::getStar(int i) const {
  return i >= 1 && i <= kStarCount ? stars_[i - 1] : nullptr;
}

// The bursts start at 0, 0.7, 1.4, 2.1 and 2.8 s. No hold is taken and menuActive_ stays as it
// was, so without the board touches still reach the level.
void LevelUp::ParticalPlay() {
  runAction(bw::Sequence::create({
      bw::CallFunc::create([this] { restart(stars_[0]); }),
      bw::DelayTime::create(kStarInterval),
      bw::CallFunc::create([this] { restart(stars_[1]); }),
      bw::DelayTime::create(kStarInterval),
      bw::CallFunc::create([this] { restart(stars_[2]); }),
      bw::DelayTime::create(kStarInterval),
      bw::CallFunc::create([this] { restart(stars_[3]); }),
      bw::DelayTime::create(kStarInterval),
      bw::CallFunc::create([this] { restart(stars_[4]); }),
  }));
}

void LevelUp::showLevel() {
  // From here the board owns the screen until the player leaves by one of its buttons.
  boardHold_ = TouchOwner::hold("level-complete board");
  // Zero-length pauses put each step on a later frame.
  runAction(bw::Sequence::create({
      bw::CallFunc::create([this] {
        playEffect("congratulation.mp3");
        if (boardTimeline_) boardTimeline_->play("enter", false);
      }),
      bw::DelayTime::create(0),
      bw::CallFunc::create([this] {
        // Touches that come before this step are claimed through the hold but press nothing.
        menuActive_ = true;
        // The number of stars is drawn at random, not earned: 8 gives 1 and 7 gives 2.
        showStars(bw::randomInt() % 2 + 1);
      }),
  }));
}

void LevelUp::showStars(int count) {
  if (boardTimeline_) boardTimeline_->play("star" + std::to_string(count), false);
  runAction(bw::Sequence::create({
      bw::CallFunc::create([this] { restart(particleStars_[0]); }),
      bw::DelayTime::create(0),
      bw::CallFunc::create([this, count] {
        if (count == 2) restart(particleStars_[1]);
      }),
  }));
}

bool LevelUp::onTouchBegan(bw::Touch* touch, bw::Event*) {
  // The board takes every touch from when it comes in; the level beneath sees none of them.
  const bool claimed = boardHold_.isHeld();
  // Only the board's own holder answers: an exit panel over it claims its touches first.
  if (!menuActive_ || !boardBackground_) return claimed;
  // Bounding boxes are in the space of the buttons' parent, the background, so the touch has to be
  // brought into that space first.
  const bw::Vec2 point = boardBackground_->convertToNodeSpace(touch->getLocation());
  auto hit = [&point](const bw::Node* button) {
    return button && button->getBoundingBox().containsPoint(point);
  };
  if (hit(homeButton_)) {
    Road::go(this, Road::Destination::LevelMap, kSelectionSound);
  } else if (hit(refreshButton_)) {
    runSceneNumber(static_cast<unsigned>(levelNumber_));
  } else if (hit(nextButton_) && levelNumber_ >= kLastLevelNumber) {
    // No level follows the last one: keep the board's buttons working.
    playEffect(kSelectionSound);
    bw::log("no level after level %d", levelNumber_);
  } else if (hit(nextButton_)) {
    // The branch above has already caught the last level, so the sum is at most 10.
    runSceneNumber(static_cast<unsigned>(levelNumber_ + 1));
  } else {
    playEffect(kSelectionSound);
  }
  // Read before any button acted, so the answer stays the same even if leaving the scene has
  // released the hold meanwhile.
  return claimed;
}

void LevelUp::runSceneNumber(unsigned n) {
  // A negative level number cast by the callers becomes a huge unsigned one, so the upper bound
  // refuses it too.
  if (n < 1 || n > kLastLevelNumber) {
    bw::log("no level of number %u", n);
    return;
  }
  // Road counts levels from 0: level 1 goes in as 0 and level 10 as 9.
  Road::goToLevel(this, static_cast<int>(n) - 1, kSelectionSound);
}
