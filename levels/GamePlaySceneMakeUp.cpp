/*
 * Builds a make-up scene around an ItemGrid, which gets the category buttons, the sprites to dress
 * and two reactions from here. buildLevel has to create grid_ before touchBegan or categoriesReady
 * uses it. startLevel times the intro, which ends with the four tabs made active. Touches then go
 * straight to the grid, which reports back through its reactions.
 */
#include "levels/GamePlaySceneMakeUp.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Random.h"
#include "levels/ItemGridLayout.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
// One of her eight expressions while the level is built; the repeating ones use the first six.
constexpr int kBuildExpressionCount = 8;

// The eye sits below lenBone and not directly in the face, so buildLevel uses the node it already
// has; the second name in the table only keeps the places in line.
constexpr int kEyeCategory = 1;
const char* const kTargetNames[GamePlaySceneMakeUp::kCategoryCount] = {"lip1", "len", "MakeUpItem3",
                                                                       "MakeUpItem4"};

// Sound files count from 1: category 0 plays 1.mp3.
std::string landingSound(int category) {
  return "sounds/MakeUp/" + std::to_string(category + 1) + ".mp3";
}

}  // namespace

GamePlaySceneMakeUp::GamePlaySceneMakeUp() : LevelFrame(Level::MakeUp) {}

GamePlaySceneMakeUp::~GamePlaySceneMakeUp() = default;

bw::Scene* GamePlaySceneMakeUp::createScene() { return createLevelSceneOf<GamePlaySceneMakeUp>(); }

GamePlaySceneMakeUp* GamePlaySceneMakeUp::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneMakeUp>(world);
}

// ---- building ----

void GamePlaySceneMakeUp::buildLevel() {
  mainNode_ = addMainNode("MakeUp.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "MakeUp.csb");

  girl_ = child(mainNode_, "Girl");
  girlTimeline_ = attachTimeline(girl_, "Character2.csb");
  bw::Node* face = childAt(girl_, {"Main", "BodyCenter", "FaceBone"});
  bw::Node* eye = childAt(face, {"lenBone", "len"});
  addEye(eye);
  // What each category dresses: the lips, the eye and the two face layers.
  std::vector<bw::Sprite*> targets;
  std::vector<bw::Node*> categoryButtons;
  for (int i = 0; i < kCategoryCount; ++i) {
    bw::Node* target = i == kEyeCategory ? eye : child(face, kTargetNames[i]);
    // The cast gives null when the node is not a sprite. It is pushed all the same, so an index in
    // targets stays equal to its category.
    targets.push_back(dynamic_cast<bw::Sprite*>(target));
    categoryButtons.push_back(child(mainNode_, "btn" + std::to_string(i + 1)));
  }

  ItemGrid::Reactions reactions;
  // Both reactions capture this scene, which owns the grid, so the pointer holds for as long as
  // the grid lives.
  reactions.chosen = [this](int, int) { restartBurst(); };
  reactions.landed = [this](int category, int) { itemLanded(category); };
  grid_ = std::make_unique<ItemGrid>(itemGridLayout(Level::MakeUp), *this, std::move(reactions));
  grid_->build(mainNode_, std::move(categoryButtons), std::move(targets));

  // The remainder picks the file: 13 % 8 = 5 plays 5.mp3.
  playEffect("sounds/expressions/" + std::to_string(bw::randomInt() % kBuildExpressionCount) +
             ".mp3");
}

// ---- the intro ----

void GamePlaySceneMakeUp::startLevel() {
  playEffect("sounds/MakeUpstart.mp3");
  // The buttons start to come in at 5 s, but their tabs are made active only at 7 s, once
  // ItemComing has had its 2 s.
  runSteps({
      wait(5),
      then(&GamePlaySceneMakeUp::bringInCategories),
      wait(2),
      then(&GamePlaySceneMakeUp::categoriesReady),
  });
  startExpressionSounds();
  breathe();
}

void GamePlaySceneMakeUp::bringInCategories() { playOnce(mainTimeline_, "ItemComing"); }

void GamePlaySceneMakeUp::categoriesReady() {
  playLooped(mainTimeline_, "ButtonAni");
  for (int i = 0; i < kCategoryCount; ++i) grid_->setTabActive(i, true);
}

// A breath every 3 s, the first at 0.5 s.
void GamePlaySceneMakeUp::breathe() { breatheForever(girlTimeline_.get(), "BreathAni", 0.5f, 3); }

// ---- touches ----

bool GamePlaySceneMakeUp::touchBegan(bw::Vec2 point) {
  switch (grid_->touchDown(point)) {
    case ItemGrid::Hit::Tab:
    case ItemGrid::Hit::Arrow:
      return false;  // nothing follows a tap on a category or a page button
    case ItemGrid::Hit::Item:
    case ItemGrid::Hit::None:
      return true;
  }
  // Each case above returns, so this serves only a value that none of them names.
  return true;
}

// ---- making up ----

void GamePlaySceneMakeUp::itemLanded(int category) { playEffect(landingSound(category)); }
