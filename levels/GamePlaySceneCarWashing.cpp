/*
 * Runs a level in which six tray items are used in a fixed order before the car can be decorated.
 * step_ is the gate: touchBegan lets an item answer only in its own step, a tap sets step_ to
 * Watching, and the scripted sequence that follows sets the next step near its end. The fourth
 * item is dragged instead, with shinerDragging_ and spotClean_ holding its state until both spots
 * are clean. The sixth item's script ends by activating the tabs of grid_. buildLevel has to run
 * before a touch arrives, because the handlers use the nodes and grid_ unchecked.
 */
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
// The shiner's flight home and the level's wait beside it share this time, so the script goes on
// only after the shiner has had time to land.
constexpr float kReturnSeconds = 0.3f;
// Index from 0, so this is the node "Item4". It has to stay in line with Step::Shiner in
// kItemSteps and with frame 760 in kItemFrames.
constexpr int kShinerItem = 3;

// The car-wash timeline's frame that each item's step starts from.
constexpr int kItemFrames[GamePlaySceneCarWashing::kItemCount] = {100, 280, 540, 760, 800, 940};

constexpr int kLandingSoundCount = 4;

const bw::Vec2 kShinerHome{548.79f, 78.98f};

const char* const kSelectionSound = "sounds/selection.mp3";
const char* const kRubSound = "sounds/shinner-cleaning.mp3";

// Returns null, after a log line, both for a null node and for a node of another type, so callers
// have to expect null.
bw::Sprite* asSprite(bw::Node* node, const char* what) {
  auto* sprite = dynamic_cast<bw::Sprite*>(node);
  if (!sprite) bw::log("car washing: \"%s\" is not a picture", what);
  return sprite;
}

}  // namespace

GamePlaySceneCarWashing::GamePlaySceneCarWashing()
    : LevelFrame(Level::CarWashing), shine_(this, kRubSound) {}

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

  // The scene file counts its names from 1 and the arrays from 0: items_[3] is "Item4" and
  // spots_[0] is "RemoveWorkingDust1".
  for (int i = 0; i < kItemCount; ++i) {
    items_[static_cast<size_t>(i)] = child(mainNode_, "Item" + std::to_string(i + 1));
  }
  for (int i = 0; i < kSpotCount; ++i) {
    spots_[static_cast<size_t>(i)] = child(mainNode_, "RemoveWorkingDust" + std::to_string(i + 1));
  }
  // Comes after mainNode_ is set, since the tabs and the decoration targets are looked up under
  // it.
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
    // A null picture is pushed too, which keeps the positions aligned: category 1 is always "btn2"
    // with "DressUpItem2".
    targets.push_back(asSprite(child(mainNode_, target), target.c_str()));
  }
  grid_->build(mainNode_, std::move(tabs), std::move(targets));
}

// ---- the intro ----

void GamePlaySceneCarWashing::startLevel() {
  playEffect("sounds/CarWashingstart.mp3");
  // The waits add up to 18 seconds. Until the last step step_ is Watching, which no entry of
  // kItemSteps holds, so the items ignore taps during the intro.
  runSteps({
      wait(5),
      play(popUpTimeline_, "BoardPopUpCome"),
      wait(1),
      play(popUpTimeline_, "SprakAni"),
      sound("sounds/BoardPop2.mp3"),
      wait(9),
      play(popUpTimeline_, "BoardPopUpOut"),
      wait(1),
      play(mainTimeline_, "ItemComing"),
      wait(2),
      sound("sounds/fill-air-in-tire.mp3"),
      loop(mainTimeline_, "itemAni1"),
      reach(step_, Step::Pump),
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
    if (step_ != kItemSteps[static_cast<size_t>(i)] ||
        !hits(items_[static_cast<size_t>(i)], point)) {
      continue;
    }
    // The shiner has to leave here: useItem has no case for index 3, and its default branch would
    // start the gas spray.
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
  // Leaves the looping tray animation at the item's own frame before the step's method plays its
  // working animation on the same timeline.
  pauseAt(mainTimeline_, kItemFrames[item]);
  // Closes the gate at once, so a second tap on the same item cannot start its script twice.
  step_ = Step::Watching;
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
  // The waits add up to 4 seconds: two one-second bursts of pump sound, each cut by stopSounds,
  // then the pause before the brush answers. The brush node is shown after 3 seconds, one second
  // before its step opens.
  runSteps({
      wait(0.5f),
      sound("sounds/gas-pump.mp3"),
      wait(1),
      stopSounds(),
      wait(0.5f),
      sound("sounds/gas-pump.mp3"),
      wait(1),
      stopSounds(),
      burst(),
      show(items_[1]),
      wait(1),
      loop(mainTimeline_, "itemAni2"),
      reach(step_, Step::Brush),
  });
}

void GamePlaySceneCarWashing::brushCar() {
  playOnce(mainTimeline_, "ItemWorking2");
  runSteps({
      wait(0.5f),
      sound(kRubSound),
      wait(2),
      stopSounds(),
      wait(0.5f),
      sound(kRubSound),
      wait(2),
      stopSounds(),
      burst(),
      sound("sounds/when-2nd-bruhsh-done.mp3"),
      wait(1),
      loop(mainTimeline_, "ItemAni3"),
      reach(step_, Step::Shower),
      sound("sounds/carshowerstr.mp3"),
  });
}

void GamePlaySceneCarWashing::showerCar() {
  items_[2]->setVisible(false);
  playOnce(mainTimeline_, "ItemWorking3");
  // The looped shower sound has no end of its own, so stopSounds has to follow it. The hand starts
  // its animation here but stays hidden until pickShiner shows it.
  runSteps({
      wait(0.5f),
      soundLooped("sounds/carshowerrun.mp3"),
      wait(4.3333f),
      stopSounds(),
      show(items_[2]),
      wait(1),
      loop(mainTimeline_, "ItemAni4"),
      loop(handTimeline_, "HandAni"),
      hide(handPointer_),
      reach(step_, Step::Shiner),
  });
}

// ---- the shiner ----

void GamePlaySceneCarWashing::pickShiner() {
  playEffect(kSelectionSound);
  pauseAt(mainTimeline_, kItemFrames[kShinerItem]);
  // A return still on its way would fight the finger.
  items_[kShinerItem]->stopAllActions();
  handPointer_->setVisible(true);
  // step_ stays at Shiner during the drag, so a shiner dropped too early can be picked up again.
  shinerDragging_ = true;
}

void GamePlaySceneCarWashing::shineOverSpots() {
  bw::Node* shiner = items_[kShinerItem];
  // One move can work on both spots when the shiner overlaps both. The clean flags outlive a drop,
  // because returnShiner leaves them alone: one spot can be finished in one drag and the other in
  // the next.
  for (int i = 0; i < kSpotCount; ++i) {
    bw::Node* spot = spots_[static_cast<size_t>(i)];
    if (!overlaps(spot, shiner)) continue;
    if (shine_.strokeOver(spot, nullptr) != Rub::Stroke::Done) continue;
    // All but gone: the next move wipes it away.
    spot->setOpacity(0);
    spotClean_[static_cast<size_t>(i)] = true;
    stopAllEffect();
  }
  if (spotClean_[0] && spotClean_[1]) shiningDone();
}

void GamePlaySceneCarWashing::shiningDone() {
  // Silence first, then the closing sound below; the other way round the closing sound would be
  // cut off.
  stopAllEffect();
  handPointer_->setVisible(false);
  spotClean_ = {};
  step_ = Step::Watching;
  // This runs inside touchMoved with the finger still down. Clearing the flag makes further moves
  // do nothing and keeps touchEnded from calling returnShiner, which would bring back the
  // "ItemAni4" loop.
  shinerDragging_ = false;
  playEffect("sounds/when-shiner-of-car-done.mp3");
  runStepsOn(items_[kShinerItem], {moveTo(kReturnSeconds, kShinerHome)});
  runSteps({
      wait(kReturnSeconds),
      burst(),
      wait(1),
      loop(mainTimeline_, "ItemAni5"),
      reach(step_, Step::Petrol),
  });
}

void GamePlaySceneCarWashing::returnShiner() {
  handPointer_->setVisible(false);
  shinerDragging_ = false;
  runStepsOn(items_[kShinerItem], {moveTo(kReturnSeconds, kShinerHome)});
  // This wait runs on the level and not on the shiner, so the stopAllActions in pickShiner does
  // not cancel it. That is why the call has to look at shinerDragging_ again.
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
      soundLooped("sounds/petrol-filling.mp3"),
      wait(2),
      stopSounds(),
      wait(1),
      sound("sounds/when-petrol-filling.mp3"),
      loop(mainTimeline_, "ItemAni6"),
      reach(step_, Step::Spray),
  });
}

void GamePlaySceneCarWashing::sprayGas() {
  playOnce(mainTimeline_, "ItemWorking6");
  // The waits add up to about 12 seconds. No step is reached at the end: step_ stays at Watching
  // for good, so the car-care items no longer answer while the player decorates.
  runSteps({
      wait(0.5f),
      soundLooped("sounds/gasrun.mp3"),
      wait(3.3333f),
      stopSounds(),
      wait(0.5f),
      soundLooped("sounds/gasrun.mp3"),
      wait(2),
      stopSounds(),
      burst(),
      wait(2),
      play(mainTimeline_, "RemoveItem"),
      wait(2),
      play(mainTimeline_, "ButtonComing"),
      sound("sounds/CarHornSound.mp3"),
      wait(1.6666f),
      loop(mainTimeline_, "ButtonAni"),
      then(&GamePlaySceneCarWashing::offerDecorations),
  });
}

// ---- decorating ----

void GamePlaySceneCarWashing::offerDecorations() {
  for (int category = 0; category < kDecorationCount; ++category) {
    grid_->setTabActive(category, true);
  }
}

void GamePlaySceneCarWashing::decorationLanded(int category) {
  playEffect("cardecoration-apply.mp3");
  // The first category has only the sound above. The other two also show "DressUpItem2", the
  // target of category 1, so a landing in category 2 leaves both pictures showing.
  if (category == 0) return;
  // The roof loads ride on the roof rack, so both show.
  child(mainNode_, "DressUpItem2")->setVisible(true);
  // The remainder picks one of the files 0.mp3 to 3.mp3: a random 7 gives 7 % 4 = 3.
  playEffect("sounds/car-washing/" + std::to_string(bw::randomInt() % kLandingSoundCount) + ".mp3");
}
