#include "levels/GamePlaySceneCarWashing.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/Random.h"
#include "levels/ItemGridLayout.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr int kPopUpZ = 4;
constexpr float kReturnSeconds = 0.3f;
constexpr int kShinerItem = 3;

// The car-wash timeline's frame that each item's step starts from.
constexpr int kItemFrames[GamePlaySceneCarWashing::kItemCount] = {100, 280, 540, 760, 800, 940};

// A spot fainter than this is wiped away at the next rub.
constexpr int kSpotGoneBelow = 21;
constexpr int kRubSoundEvery = 40;
constexpr int kLandingSoundCount = 4;

const bw::Vec2 kShinerHome{548.79f, 78.98f};

const char* const kSelectionSound = "sounds/selection.mp3";
const char* const kRubSound = "sounds/shinner-cleaning.mp3";

bw::Sprite* asSprite(bw::Node* node, const char* what) {
  auto* sprite = dynamic_cast<bw::Sprite*>(node);
  if (!sprite) bw::log("car washing: \"%s\" is not a picture", what);
  return sprite;
}

}  // namespace

GamePlaySceneCarWashing::GamePlaySceneCarWashing() : LevelFrame(Level::CarWashing) {}

bw::Scene* GamePlaySceneCarWashing::createScene() {
  return createLevelSceneOf<GamePlaySceneCarWashing>();
}

GamePlaySceneCarWashing* GamePlaySceneCarWashing::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneCarWashing>(world);
}

// ---- building ----

void GamePlaySceneCarWashing::buildLevel() {
  mainNode_ = addMainNode("CarWashing.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "CarWashing.csb");

  car_ = child(mainNode_, "BackCarBg");
  carTimeline_ = attachTimeline(car_, "CarwashingCarAni.csb");
  playLooped(carTimeline_, "NormalAni");
  boy_ = child(mainNode_, "Boy");
  boyTimeline_ = attachTimeline(boy_, "Character1.csb");
  handPointer_ = child(mainNode_, "Hand");
  handTimeline_ = attachTimeline(handPointer_, "CarWashingHand.csb");

  popUp_ = addMainNode("BoardPopUp.csb", kPopUpZ);
  popUpTimeline_ = attachTimeline(popUp_, "BoardPopUp.csb");
  if (bw::Sprite* picture = asSprite(child(popUp_, "boardpopups"), "boardpopups")) {
    picture->setTexture("BoardPop/1.png");
  }

  for (int i = 0; i < kItemCount; ++i) {
    items_[static_cast<size_t>(i)] = child(mainNode_, "Item" + std::to_string(i + 1));
  }
  for (int i = 0; i < kSpotCount; ++i) {
    spots_[static_cast<size_t>(i)] = child(mainNode_, "RemoveWorkingDust" + std::to_string(i + 1));
  }
  buildDecorating();
}

void GamePlaySceneCarWashing::buildDecorating() {
  ItemGrid::Reactions reactions;
  reactions.chosen = [this](int, int) { restartBurst(); };
  reactions.landed = [this](int category, int) { decorationLanded(category); };
  grid_ = std::make_unique<ItemGrid>(itemGridLayout(level()), *this, std::move(reactions));

  std::vector<bw::Node*> tabs;
  std::vector<bw::Sprite*> targets;
  for (int n = 1; n <= kDecorationCount; ++n) {
    tabs.push_back(child(mainNode_, "btn" + std::to_string(n)));
    const std::string target = "DressUpItem" + std::to_string(n);
    targets.push_back(asSprite(child(mainNode_, target), target.c_str()));
  }
  grid_->build(mainNode_, std::move(tabs), std::move(targets));
}

// ---- the intro ----

void GamePlaySceneCarWashing::startLevel() {
  playEffect("sounds/CarWashingstart.mp3");
  runSteps({
      wait(5),
      call([this] { playOnce(popUpTimeline_, "BoardPopUpCome"); }),
      wait(1),
      call([this] {
        playOnce(popUpTimeline_, "SprakAni");
        playEffect("sounds/BoardPop2.mp3");
      }),
      wait(9),
      call([this] { playOnce(popUpTimeline_, "BoardPopUpOut"); }),
      wait(1),
      call([this] { playOnce(mainTimeline_, "ItemComing"); }),
      wait(2),
      call([this] {
        playEffect("sounds/fill-air-in-tire.mp3");
        playLooped(mainTimeline_, "itemAni1");
        itemReady_[0] = true;
      }),
  });
  startExpressionSounds();
  startBoyIdle();
}

void GamePlaySceneCarWashing::startBoyIdle() {
  idleForever(this, boyTimeline_.get(), "BoyMainAni", 4.6666f);
}

// ---- touches ----

bool GamePlaySceneCarWashing::touchBegan(bw::Vec2 point) {
  for (int i = 0; i < kItemCount; ++i) {
    if (!itemReady_[static_cast<size_t>(i)] || !hits(items_[static_cast<size_t>(i)], point)) {
      continue;
    }
    if (i == kShinerItem) {
      pickShiner();
      return true;
    }
    useItem(i);
    break;
  }
  // A tab or an arrow answers on the tap alone; anything else follows the finger.
  const ItemGrid::Hit hit = grid_->touchDown(point);
  return hit != ItemGrid::Hit::Tab && hit != ItemGrid::Hit::Arrow;
}

void GamePlaySceneCarWashing::touchMoved(bw::Vec2 point) {
  if (!shinerDragging_) return;
  placeAt(items_[kShinerItem], point);
  shineOverSpots();
}

void GamePlaySceneCarWashing::touchEnded(bw::Vec2) {
  if (shinerDragging_) returnShiner();
}

// ---- the car-care items ----

void GamePlaySceneCarWashing::useItem(int item) {
  playEffect(kSelectionSound);
  pauseAt(mainTimeline_, kItemFrames[item]);
  itemReady_[static_cast<size_t>(item)] = false;
  switch (item) {
    case 0:
      pumpTyres();
      break;
    case 1:
      brushCar();
      break;
    case 2:
      showerCar();
      break;
    case 4:
      fillPetrol();
      break;
    default:
      sprayGas();
      break;
  }
}

void GamePlaySceneCarWashing::pumpTyres() {
  items_[0]->setVisible(false);
  playOnce(mainTimeline_, "ItemWorking1");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/gas-pump.mp3"); }),
      wait(1),
      call([this] { stopAllEffect(); }),
      wait(0.5f),
      call([this] { playEffect("sounds/gas-pump.mp3"); }),
      wait(1),
      call([this] {
        stopAllEffect();
        restartBurst();
        items_[1]->setVisible(true);
      }),
      wait(1),
      call([this] {
        playLooped(mainTimeline_, "itemAni2");
        itemReady_[1] = true;
      }),
  });
}

void GamePlaySceneCarWashing::brushCar() {
  playOnce(mainTimeline_, "ItemWorking2");
  runSteps({
      wait(0.5f),
      call([this] { playEffect(kRubSound); }),
      wait(2),
      call([this] { stopAllEffect(); }),
      wait(0.5f),
      call([this] { playEffect(kRubSound); }),
      wait(2),
      call([this] {
        stopAllEffect();
        restartBurst();
        playEffect("sounds/when-2nd-bruhsh-done.mp3");
      }),
      wait(1),
      call([this] {
        playLooped(mainTimeline_, "ItemAni3");
        itemReady_[2] = true;
        playEffect("sounds/carshowerstr.mp3");
      }),
  });
}

void GamePlaySceneCarWashing::showerCar() {
  items_[2]->setVisible(false);
  playOnce(mainTimeline_, "ItemWorking3");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/carshowerrun.mp3", true); }),
      wait(4.3333f),
      call([this] {
        stopAllEffect();
        items_[2]->setVisible(true);
      }),
      wait(1),
      call([this] {
        playLooped(mainTimeline_, "ItemAni4");
        playLooped(handTimeline_, "HandAni");
        handPointer_->setVisible(false);
        itemReady_[kShinerItem] = true;
      }),
  });
}

// ---- the shiner ----

void GamePlaySceneCarWashing::pickShiner() {
  playEffect(kSelectionSound);
  pauseAt(mainTimeline_, kItemFrames[kShinerItem]);
  // A return still on its way would fight the finger.
  items_[kShinerItem]->stopAllActions();
  handPointer_->setVisible(true);
  shinerDragging_ = true;
}

void GamePlaySceneCarWashing::shineOverSpots() {
  bw::Node* shiner = items_[kShinerItem];
  for (int i = 0; i < kSpotCount; ++i) {
    bw::Node* spot = spots_[static_cast<size_t>(i)];
    if (!overlaps(spot, shiner)) continue;
    if (spot->getOpacity() < kSpotGoneBelow) {
      spot->setOpacity(0);
      spotClean_[static_cast<size_t>(i)] = true;
      stopAllEffect();
      continue;
    }
    ++rubCount_;
    if (rubCount_ % kRubSoundEvery == 0) playEffect(kRubSound);
    spot->setOpacity(static_cast<uint8_t>(spot->getOpacity() - 1));
  }
  if (spotClean_[0] && spotClean_[1]) shiningDone();
}

void GamePlaySceneCarWashing::shiningDone() {
  stopAllEffect();
  handPointer_->setVisible(false);
  spotClean_ = {};
  itemReady_[kShinerItem] = false;
  shinerDragging_ = false;
  playEffect("sounds/when-shiner-of-car-done.mp3");
  runStepsOn(items_[kShinerItem], {moveTo(kReturnSeconds, kShinerHome)});
  runSteps({
      wait(kReturnSeconds),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] {
        playLooped(mainTimeline_, "ItemAni5");
        itemReady_[4] = true;
      }),
  });
}

void GamePlaySceneCarWashing::returnShiner() {
  handPointer_->setVisible(false);
  shinerDragging_ = false;
  runStepsOn(items_[kShinerItem], {moveTo(kReturnSeconds, kShinerHome)});
  runSteps({
      wait(kReturnSeconds),
      call([this] {
        // Picked up again on its way home: it waits in the hand, not on the tray.
        if (!shinerDragging_) playLooped(mainTimeline_, "ItemAni4");
      }),
  });
}

// ---- petrol and gas ----

void GamePlaySceneCarWashing::fillPetrol() {
  playOnce(mainTimeline_, "ItemWorking5");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/petrol-filling.mp3", true); }),
      wait(2),
      call([this] { stopAllEffect(); }),
      wait(1),
      call([this] {
        playEffect("sounds/when-petrol-filling.mp3");
        playLooped(mainTimeline_, "ItemAni6");
        itemReady_[5] = true;
      }),
  });
}

void GamePlaySceneCarWashing::sprayGas() {
  playOnce(mainTimeline_, "ItemWorking6");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/gasrun.mp3", true); }),
      wait(3.3333f),
      call([this] { stopAllEffect(); }),
      wait(0.5f),
      call([this] { playEffect("sounds/gasrun.mp3", true); }),
      wait(2),
      call([this] {
        stopAllEffect();
        restartBurst();
      }),
      wait(2),
      call([this] { playOnce(mainTimeline_, "RemoveItem"); }),
      wait(2),
      call([this] {
        playOnce(mainTimeline_, "ButtonComing");
        playEffect("sounds/CarHornSound.mp3");
      }),
      wait(1.6666f),
      call([this] {
        playLooped(mainTimeline_, "ButtonAni");
        for (int category = 0; category < kDecorationCount; ++category) {
          grid_->setTabActive(category, true);
        }
      }),
  });
}

// ---- decorating ----

void GamePlaySceneCarWashing::decorationLanded(int category) {
  playEffect("cardecoration-apply.mp3");
  if (category == 0) return;
  // The roof loads ride on the roof rack, so both show.
  child(mainNode_, "DressUpItem2")->setVisible(true);
  playEffect("sounds/car-washing/" + std::to_string(bw::randomInt() % kLandingSoundCount) + ".mp3");
}
