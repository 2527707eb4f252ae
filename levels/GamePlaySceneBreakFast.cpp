/*
 * Plays the breakfast level as a chain of touch steps, from waking the girl through brushing,
 * washing and cooking to the juice. step_ names what answers a touch at the moment; a tap handler
 * sets it to Step::Watching and queues a timed sequence, which normally ends in a reach that opens
 * the next step. Brush and soap are dragged instead, so their step stays open until the rubbing is
 * done. buildLevel has to fill in the nodes and timelines before startLevel runs, since the
 * sequences use them.
 */
#include "levels/GamePlaySceneBreakFast.h"

#include <string>

#include "scene/Node.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr int kBoardZ = 4;
constexpr int kPasteGoneAt = 30;
// The move back and the wait beside it share this value, so the next animation starts only when
// the brush or soap is at rest.
constexpr float kReturnSeconds = 0.3f;

const bw::Vec2 kBrushRest{200.0f, 162.0f};
const bw::Vec2 kSoapRest{152.69f, 143.26f};
const bw::Vec2 kHandAtTap{678, 366};
const bw::Vec2 kHandAtDoor{320, 517};

// The making timeline's frame that each item's step starts from.
constexpr int kItemFrames[GamePlaySceneBreakFast::kItemCount] = {95, 180, 270, 390, 710};
constexpr int kBowlInOvenFrame = 60;
constexpr int kBrushHeldFrame = 70;
constexpr int kSoapHeldFrame = 80;

const char* const kSelectionSound = "sounds/Breaselectionthings.mp3";

}  // namespace

GamePlaySceneBreakFast::GamePlaySceneBreakFast() : LevelFrame(Level::BreakFast) {}

bw::Scene* GamePlaySceneBreakFast::createScene() {
  return createLevelSceneOf<GamePlaySceneBreakFast>();
}

GamePlaySceneBreakFast* GamePlaySceneBreakFast::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneBreakFast>(world);
}

// ---- building ----

void GamePlaySceneBreakFast::buildLevel() {
  // Parents are looked up before their children, and nested scene parts get timelines of their
  // own, so they can play apart from the main one.
  mainNode_ = addMainNode("BreakFast.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "BreakFast.csb");

  handPointer_ = child(mainNode_, "HandPointer");
  handTimeline_ = attachTimeline(handPointer_, "HandAni1.csb");
  playLooped(handTimeline_, "HandAni");
  girl_ = child(mainNode_, "girl");
  openLip_ = child(mainNode_, "OpenLip");

  brushBackground_ = child(mainNode_, "BrushBg");
  brushTimeline_ = attachTimeline(brushBackground_, "BreakFastBrush.csb");
  brushGirl_ = child(brushBackground_, "Girl");
  brushGirlTimeline_ = attachTimeline(brushGirl_, "BreakFastBrushGirl.csb");
  brush_ = child(brushBackground_, "brushaBack");
  paste_ = child(brush_, "paste");
  bubble_ = child(brush_, "Bubble");
  mouthBubble_ = child(brushGirl_, "BurshBubble");

  handWashBackground_ = child(mainNode_, "HandWashBg");
  handWashTimeline_ = attachTimeline(handWashBackground_, "BreakFastHandWash.csb");
  tap_ = child(handWashBackground_, "Nal");
  soap_ = child(handWashBackground_, "Soap");
  foam_ = child(handWashBackground_, "Jhug");

  makingBackground_ = child(mainNode_, "MakingBg");
  makingTimeline_ = attachTimeline(makingBackground_, "BreakFastMaking.csb");
  bowlBack_ = child(makingBackground_, "BowalBack");
  milk1_ = child(bowlBack_, "milk1");
  milk2_ = child(bowlBack_, "milk2");
  carBackground_ = child(makingBackground_, "CarBg");
  carTimeline_ = attachTimeline(carBackground_, "BreakFastCar.csb");
  playLooped(carTimeline_, "NormalAni");
  makingGirl_ = child(makingBackground_, "Girl");
  makingGirlTimeline_ = attachTimeline(makingGirl_, "BreakFastMakingGirl.csb");
  addEye(childAt(makingGirl_, {"Main", "BodyCenter", "FaceBone", "lenBone", "len"}));
  for (int i = 0; i < kItemCount; ++i) {
    // The node names count from 1, so items_[0] is "Item1".
    items_[static_cast<size_t>(i)] = child(makingBackground_, "Item" + std::to_string(i + 1));
  }
  ovenBackground_ = child(makingBackground_, "OvenBg");
  ovenTimeline_ = attachTimeline(ovenBackground_, "BreakFastCakeOven.csb");
  door_ = child(ovenBackground_, "Door");
  bowl_ = child(ovenBackground_, "Bowal");

  board_ = addMainNode("BoardPopUp.csb", kBoardZ);
  boardTimeline_ = attachTimeline(board_, "BoardPopUp.csb");
}

// ---- the intro ----

void GamePlaySceneBreakFast::startLevel() {
  playEffect("sounds/BreakFaststart.mp3");
  playLooped(makingGirlTimeline_, "BreathAni");
  startExpressionSounds();
  // The girl's step is reached after 5 + 1 + 9 + 1 + 3.3333 = 19.3333 s of waits, right after the
  // pointer is shown.
  runSteps({
      wait(5),
      play(boardTimeline_, "BoardPopUpCome"),
      wait(1),
      play(boardTimeline_, "SprakAni"),
      sound("sounds/BoardPop1.mp3"),
      wait(9),
      play(boardTimeline_, "BoardPopUpOut"),
      soundLooped("sounds/time-clock.mp3"),
      wait(1),
      play(mainTimeline_, "MorningComing"),
      wait(3.3333f),
      stopSounds(),
      sound("sounds/when-she -awake.mp3"),
      show(handPointer_),
      reach(step_, Step::Girl),
  });
}

// ---- touches ----

bool GamePlaySceneBreakFast::touchBegan(bw::Vec2 point) {
  // wakeGirl moves step_ on at once, as the other tap handlers do, so the checks further down do
  // not match within the same touch.
  if (step_ == Step::Girl && hits(girl_, point)) wakeGirl();
  if (step_ == Step::Brush && hits(brush_, point)) {
    grabBrush();
    return true;
  }
  if (step_ == Step::Soap && hits(soap_, point)) {
    grabSoap();
    return true;
  }
  if (step_ == Step::Tap && hits(tap_, point)) openTap();
  for (int i = 0; i < kItemCount; ++i) {
    if (step_ == kItemSteps[static_cast<size_t>(i)] && hits(items_[static_cast<size_t>(i)], point))
      useItem(i);
  }
  if (step_ == Step::Bowl && hits(bowl_, point)) putBowlInOven();
  if (step_ == Step::Door && hits(door_, point)) startOven();
  return true;
}

void GamePlaySceneBreakFast::touchMoved(bw::Vec2 point) {
  if (brushHeld_) {
    placeAt(brush_, point);
    brushOverLip();
  }
  if (soapHeld_) {
    placeAt(soap_, point);
    soapOverFoam();
  }
}

void GamePlaySceneBreakFast::touchEnded(bw::Vec2) {
  // brushingDone and soapingDone clear these flags in mid-drag, so lifting the finger afterwards
  // starts no second return, which would loop the idle animation over the closing ones.
  if (brushHeld_) returnBrush();
  if (soapHeld_) returnSoap();
}

// ---- waking up ----

void GamePlaySceneBreakFast::wakeGirl() {
  // Set first, so a second tap cannot start the sequence again; the brush answers after 0.5 + 1 +
  // 2 + 1 = 4.5 s.
  step_ = Step::Watching;
  handPointer_->setVisible(false);
  playOnce(mainTimeline_, "GirlWalk");
  playEffect("sounds/when-girl-wake-up.mp3");
  runSteps({
      wait(0.5f),
      burst(),
      wait(1),
      sound("sounds/spa-start.mp3"),
      play(mainTimeline_, "BrushBgComing"),
      wait(2),
      play(brushTimeline_, "BrushComing"),
      wait(1),
      play(brushGirlTimeline_, "OpenMouth"),
      loop(brushTimeline_, "BrushAni"),
      reach(step_, Step::Brush),
  });
}

// ---- brushing ----

void GamePlaySceneBreakFast::grabBrush() {
  playEffect(kSelectionSound);
  // A return still on its way would fight the finger.
  brush_->stopAllActions();
  // Freezes the looped BrushAni while the brush follows the finger; returnBrush starts the loop
  // again.
  pauseAt(brushTimeline_, kBrushHeldFrame);
  // Marked as hidden so that the first stroke on the lip shows the bubbles.
  bubblesHidden_ = true;
  brushHeld_ = true;
}

void GamePlaySceneBreakFast::brushOverLip() {
  if (brushing_.stroke(brush_, openLip_, nullptr, nullptr) == Rub::Stroke::Missed) {
    bubble_->setVisible(false);
    mouthBubble_->setVisible(false);
    bubblesHidden_ = true;
    return;
  }
  // Only the change from off the lip to on it switches the bubbles on, not every move.
  if (bubblesHidden_) {
    bubble_->setVisible(true);
    mouthBubble_->setVisible(true);
    bubblesHidden_ = false;
  }
  if (brushing_.moves() == kPasteGoneAt) paste_->setVisible(false);
  // Checked last, because brushingDone hides the bubbles that the block above may just have shown.
  if (brushing_.moves() == kBrushMovesToClean) brushingDone();
}

void GamePlaySceneBreakFast::brushingDone() {
  stopAllEffect();
  bubble_->setVisible(false);
  mouthBubble_->setVisible(false);
  step_ = Step::Watching;
  brushHeld_ = false;
  bubblesHidden_ = false;
  // The brush moves by itself while the level's steps wait the same 0.3 s, so BrushOut finds it at
  // its rest place.
  runStepsOn(brush_, {moveTo(kReturnSeconds, kBrushRest)});
  runSteps({
      wait(kReturnSeconds),
      play(brushTimeline_, "BrushOut"),
      play(brushGirlTimeline_, "CloseMouth"),
      wait(1),
      burst(),
      play(brushGirlTimeline_, "MouthAni"),
      soundLooped("sounds/water-guggling.mp3"),
      wait(3),
      stopSounds(),
      play(mainTimeline_, "HandBgComing"),
      wait(1),
      play(handWashTimeline_, "SoapComing"),
      wait(1),
      sound("sounds/hand-wash.mp3"),
      loop(handWashTimeline_, "SoapAni"),
      reach(step_, Step::Soap),
  });
}

void GamePlaySceneBreakFast::returnBrush() {
  // step_ stays at Step::Brush and the stroke count is not reset here, so the brush can be picked
  // up again and the brushing goes on.
  brushHeld_ = false;
  bubblesHidden_ = false;
  bubble_->setVisible(false);
  mouthBubble_->setVisible(false);
  runStepsOn(brush_, {
                         moveTo(kReturnSeconds, kBrushRest),
                         loop(brushTimeline_, "BrushAni"),
                     });
}

// ---- washing hands ----

void GamePlaySceneBreakFast::grabSoap() {
  playEffect(kSelectionSound);
  soap_->stopAllActions();
  pauseAt(handWashTimeline_, kSoapHeldFrame);
  soapHeld_ = true;
}

void GamePlaySceneBreakFast::soapOverFoam() {
  if (soaping_.stroke(soap_, foam_, nullptr, foam_) == Rub::Stroke::Done) soapingDone();
}

void GamePlaySceneBreakFast::soapingDone() {
  stopAllEffect();
  foam_->setOpacity(255);
  soaping_.reset();
  step_ = Step::Watching;
  soapHeld_ = false;
  // The pointer has been hidden since wakeGirl; it is placed now and shown 0.3 + 1 + 1 = 2.3 s
  // later, just before the tap's step opens.
  handPointer_->setPosition(kHandAtTap);
  runStepsOn(soap_, {moveTo(kReturnSeconds, kSoapRest)});
  runSteps({
      wait(kReturnSeconds),
      burst(),
      wait(1),
      play(handWashTimeline_, "SoapRemove"),
      wait(1),
      show(handPointer_),
      reach(step_, Step::Tap),
  });
}

void GamePlaySceneBreakFast::returnSoap() {
  soapHeld_ = false;
  // SoapAni loops again only once the soap is back; grabSoap stops the soap's actions if it is
  // caught on the way.
  runStepsOn(soap_, {
                        moveTo(kReturnSeconds, kSoapRest),
                        loop(handWashTimeline_, "SoapAni"),
                    });
}

void GamePlaySceneBreakFast::openTap() {
  step_ = Step::Watching;
  playEffect(kSelectionSound);
  handPointer_->setVisible(false);
  playOnce(handWashTimeline_, "NalWorking");
  // One second of waiting and three of fading end just as the steps below stop the water sound at
  // 4 s.
  runStepsOn(foam_, {wait(1), fadeOut(3)});
  playEffect("sounds/showerapply.mp3", true);
  runSteps({
      wait(4),
      stopSounds(),
      wait(1),
      burst(),
      wait(1),
      play(mainTimeline_, "HandBgOut"),
      wait(3),
      burst(),
      sound("sounds/breakfast making-start.mp3"),
      play(makingTimeline_, "ItemComing"),
      wait(1.5f),
      loop(makingTimeline_, "ItemAni1"),
      reach(step_, Step::Milk),
  });
}

// ---- making breakfast ----

void GamePlaySceneBreakFast::useItem(int item) {
  playEffect(kSelectionSound);
  step_ = Step::Watching;
  // Takes the timeline out of its idle loop at a fixed frame before the item's own animation
  // starts: item 2 goes to frame 270, then crackEgg plays ItemWorking3.
  pauseAt(makingTimeline_, kItemFrames[item]);
  switch (item) {
    case 0:
      pourMilk();
      break;
    case 1:
      pourSugar();
      break;
    case 2:
      crackEgg();
      break;
    case 3:
      mixBatter();
      break;
    default:
      drinkJuice();
      break;
  }
}

// milk1_ waits 1 s and grows for 2 s, which fills the wait(3) before the sound stops. The sugar's
// step opens after 1 + 3 + 0.5 + 0.5 + 1 = 6 s.
void GamePlaySceneBreakFast::pourMilk() {
  playOnce(makingGirlTimeline_, "milkDrop");
  playOnce(makingTimeline_, "ItemMove1");
  runSteps({
      wait(1),
      soundLooped("sounds/milk-pour.mp3"),
      startOn(milk1_, {wait(1), scaleTo(2, 1.0f)}),
      wait(3),
      stopSounds(),
      wait(0.5f),
      play(makingTimeline_, "ItemRemove1"),
      wait(0.5f),
      burst(),
      wait(1),
      loop(makingTimeline_, "ItemAni2"),
      reach(step_, Step::Sugar),
  });
}

// Keeps pourMilk's timing but grows milk2_, and sets the girl's BreathAni looping again after
// SugarDrop.
void GamePlaySceneBreakFast::pourSugar() {
  playOnce(makingGirlTimeline_, "SugarDrop");
  playOnce(makingTimeline_, "ItemMove2");
  runSteps({
      wait(1),
      sound("sounds/floor-.mp3"),
      startOn(milk2_, {wait(1), scaleTo(2, 1.0f)}),
      wait(3),
      stopSounds(),
      wait(0.5f),
      loop(makingGirlTimeline_, "BreathAni"),
      play(makingTimeline_, "ItemRemove2"),
      wait(0.5f),
      burst(),
      wait(1),
      loop(makingTimeline_, "ItemAni3"),
      reach(step_, Step::Egg),
  });
}

void GamePlaySceneBreakFast::crackEgg() {
  playOnce(makingTimeline_, "ItemWorking3");
  runSteps({
      wait(0.6666f),
      sound("sounds/egg-crack.mp3"),
      wait(0.6666f),
      stopSounds(),
      wait(0.5f),
      burst(),
      wait(1),
      loop(makingTimeline_, "ItemAni4"),
      reach(step_, Step::Batter),
  });
}

// milk2_ has faded after 0.6666 + 1 = 1.6666 s, just as the looped sound stops. bowlBack_ is
// hidden 0.6666 s after the oven starts to come in, and milk1_ and milk2_, its children, vanish
// with it. The pointer is put at the door here; putBowlInOven shows it.
void GamePlaySceneBreakFast::mixBatter() {
  playOnce(makingTimeline_, "ItemWorking4");
  runSteps({
      wait(0.3333f),
      soundLooped("sounds/grander.mp3"),
      startOn(milk2_, {wait(0.6666f), fadeOut(1)}),
      wait(1.6666f),
      stopSounds(),
      wait(0.5f),
      burst(),
      wait(1),
      play(makingTimeline_, "RemoveItem"),
      wait(2),
      play(makingTimeline_, "OvenBgComing"),
      wait(0.6666f),
      hide(bowlBack_),
      play(ovenTimeline_, "BowalShow"),
      wait(0.6666f),
      put(handPointer_, kHandAtDoor),
      burst(),
      loop(ovenTimeline_, "BowalAni"),
      reach(step_, Step::Bowl),
  });
}

// Ends the level: no reach follows, so step_ stays at Step::Watching and further touches start
// none of the steps.
void GamePlaySceneBreakFast::drinkJuice() {
  playOnce(makingTimeline_, "jucieDrink");
  runSteps({
      wait(0.5f),
      soundLooped("sounds/drinkjucie.mp3"),
      wait(2),
      stopSounds(),
      then(&GamePlaySceneBreakFast::celebrate),
      wait(5),
      then(&GamePlaySceneBreakFast::showLevelComplete),
  });
}

// ---- the oven ----

void GamePlaySceneBreakFast::putBowlInOven() {
  step_ = Step::Watching;
  playEffect(kSelectionSound);
  // Leaves the looped BowalAni at a fixed frame before BowalInOven plays; the door's step opens
  // 1.3333 + 1 = 2.3333 s later.
  pauseAt(ovenTimeline_, kBowlInOvenFrame);
  playOnce(ovenTimeline_, "BowalInOven");
  playEffect("sounds/Microwavedooropen.mp3");
  runSteps({
      wait(1.3333f),
      sound("sounds/Microwavedoorclose.mp3"),
      burst(),
      wait(1),
      show(handPointer_),
      reach(step_, Step::Door),
  });
}

void GamePlaySceneBreakFast::startOven() {
  step_ = Step::Watching;
  playEffect(kSelectionSound);
  handPointer_->setVisible(false);
  playOnce(ovenTimeline_, "OvenWorking");
  // This sound loops until the first stopSounds at 3 s. The juice's step opens after 3 + 0.6666 +
  // 1 + 1 + 1.3333 s, about 7 s in all.
  playEffect("sounds/MICROWAVERUN.mp3", true);
  runSteps({
      wait(3),
      stopSounds(),
      sound("sounds/Microwavedooropen.mp3"),
      wait(0.6666f),
      stopSounds(),
      sound("sounds/Microwavedoorclose.mp3"),
      wait(1),
      play(makingTimeline_, "OvenBgOut"),
      wait(1),
      play(makingTimeline_, "JucieComing"),
      wait(1.3333f),
      sound("sounds/when-juices-come.mp3"),
      loop(makingTimeline_, "JucieAni"),
      reach(step_, Step::Juice),
  });
}
