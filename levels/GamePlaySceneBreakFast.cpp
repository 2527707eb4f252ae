#include "levels/GamePlaySceneBreakFast.h"

#include <string>

#include "scene/Node.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr int kBoardZ = 4;
constexpr int kTeethBrushEvery = 40;
constexpr int kPasteGoneAt = 30;
constexpr int kHandRubEvery = 40;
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
  runSteps({
      wait(5),
      call([this] { playOnce(boardTimeline_, "BoardPopUpCome"); }),
      wait(1),
      call([this] {
        playOnce(boardTimeline_, "SprakAni");
        playEffect("sounds/BoardPop1.mp3");
      }),
      wait(9),
      call([this] {
        playOnce(boardTimeline_, "BoardPopUpOut");
        playEffect("sounds/time-clock.mp3", true);
      }),
      wait(1),
      call([this] { playOnce(mainTimeline_, "MorningComing"); }),
      wait(3.3333f),
      call([this] {
        stopAllEffect();
        playEffect("sounds/when-she -awake.mp3");
        handPointer_->setVisible(true);
        girlReady_ = true;
      }),
  });
}

// ---- touches ----

bool GamePlaySceneBreakFast::touchBegan(bw::Vec2 point) {
  if (girlReady_ && hits(girl_, point)) wakeGirl();
  if (brushReady_ && hits(brush_, point)) {
    grabBrush();
    return true;
  }
  if (soapReady_ && hits(soap_, point)) {
    grabSoap();
    return true;
  }
  if (tapReady_ && hits(tap_, point)) openTap();
  for (int i = 0; i < kItemCount; ++i) {
    if (itemReady_[static_cast<size_t>(i)] && hits(items_[static_cast<size_t>(i)], point)) {
      useItem(i);
    }
  }
  if (bowlReady_ && hits(bowl_, point)) putBowlInOven();
  if (doorReady_ && hits(door_, point)) startOven();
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
  if (brushHeld_) returnBrush();
  if (soapHeld_) returnSoap();
}

// ---- waking up ----

void GamePlaySceneBreakFast::wakeGirl() {
  girlReady_ = false;
  handPointer_->setVisible(false);
  playOnce(mainTimeline_, "GirlWalk");
  playEffect("sounds/when-girl-wake-up.mp3");
  runSteps({
      wait(0.5f),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] {
        playEffect("sounds/spa-start.mp3");
        playOnce(mainTimeline_, "BrushBgComing");
      }),
      wait(2),
      call([this] { playOnce(brushTimeline_, "BrushComing"); }),
      wait(1),
      call([this] {
        playOnce(brushGirlTimeline_, "OpenMouth");
        playLooped(brushTimeline_, "BrushAni");
        brushReady_ = true;
      }),
  });
}

// ---- brushing ----

void GamePlaySceneBreakFast::grabBrush() {
  playEffect(kSelectionSound);
  // A return still on its way would fight the finger.
  brush_->stopAllActions();
  pauseAt(brushTimeline_, kBrushHeldFrame);
  bubblesHidden_ = true;
  brushHeld_ = true;
}

void GamePlaySceneBreakFast::brushOverLip() {
  if (!overlaps(brush_, openLip_)) {
    bubble_->setVisible(false);
    mouthBubble_->setVisible(false);
    bubblesHidden_ = true;
    return;
  }
  ++brushCount_;
  if (bubblesHidden_) {
    bubble_->setVisible(true);
    mouthBubble_->setVisible(true);
    bubblesHidden_ = false;
  }
  if (brushCount_ % kTeethBrushEvery == 0) playEffect("sounds/teeth-brush.mp3");
  if (brushCount_ == kPasteGoneAt) paste_->setVisible(false);
  if (brushCount_ == kBrushMovesToClean) brushingDone();
}

void GamePlaySceneBreakFast::brushingDone() {
  stopAllEffect();
  bubble_->setVisible(false);
  mouthBubble_->setVisible(false);
  brushReady_ = false;
  brushHeld_ = false;
  bubblesHidden_ = false;
  runStepsOn(brush_, {moveTo(kReturnSeconds, kBrushRest)});
  runSteps({
      wait(kReturnSeconds),
      call([this] {
        playOnce(brushTimeline_, "BrushOut");
        playOnce(brushGirlTimeline_, "CloseMouth");
      }),
      wait(1),
      call([this] {
        restartBurst();
        playOnce(brushGirlTimeline_, "MouthAni");
        playEffect("sounds/water-guggling.mp3", true);
      }),
      wait(3),
      call([this] {
        stopAllEffect();
        playOnce(mainTimeline_, "HandBgComing");
      }),
      wait(1),
      call([this] { playOnce(handWashTimeline_, "SoapComing"); }),
      wait(1),
      call([this] {
        playEffect("sounds/hand-wash.mp3");
        playLooped(handWashTimeline_, "SoapAni");
        soapReady_ = true;
      }),
  });
}

void GamePlaySceneBreakFast::returnBrush() {
  brushHeld_ = false;
  bubblesHidden_ = false;
  bubble_->setVisible(false);
  mouthBubble_->setVisible(false);
  runStepsOn(brush_, {
                         moveTo(kReturnSeconds, kBrushRest),
                         call([this] { playLooped(brushTimeline_, "BrushAni"); }),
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
  if (!overlaps(soap_, foam_)) return;
  if (foam_->getOpacity() >= kFoamOpacityToRinse) {
    soapingDone();
    return;
  }
  ++soapCount_;
  if (soapCount_ % kHandRubEvery == 0) playEffect("sounds/hand-rub.mp3");
  foam_->setOpacity(static_cast<uint8_t>(foam_->getOpacity() + 1));
}

void GamePlaySceneBreakFast::soapingDone() {
  stopAllEffect();
  foam_->setOpacity(255);
  soapCount_ = 0;
  soapReady_ = false;
  soapHeld_ = false;
  handPointer_->setPosition(kHandAtTap);
  runStepsOn(soap_, {moveTo(kReturnSeconds, kSoapRest)});
  runSteps({
      wait(kReturnSeconds),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] { playOnce(handWashTimeline_, "SoapRemove"); }),
      wait(1),
      call([this] {
        handPointer_->setVisible(true);
        tapReady_ = true;
      }),
  });
}

void GamePlaySceneBreakFast::returnSoap() {
  soapHeld_ = false;
  runStepsOn(soap_, {
                        moveTo(kReturnSeconds, kSoapRest),
                        call([this] { playLooped(handWashTimeline_, "SoapAni"); }),
                    });
}

void GamePlaySceneBreakFast::openTap() {
  tapReady_ = false;
  playEffect(kSelectionSound);
  handPointer_->setVisible(false);
  playOnce(handWashTimeline_, "NalWorking");
  runStepsOn(foam_, {wait(1), fadeOut(3)});
  playEffect("sounds/showerapply.mp3", true);
  runSteps({
      wait(4),
      call([this] { stopAllEffect(); }),
      wait(1),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] { playOnce(mainTimeline_, "HandBgOut"); }),
      wait(3),
      call([this] {
        restartBurst();
        playEffect("sounds/breakfast making-start.mp3");
        playOnce(makingTimeline_, "ItemComing");
      }),
      wait(1.5f),
      call([this] {
        playLooped(makingTimeline_, "ItemAni1");
        itemReady_[0] = true;
      }),
  });
}

// ---- making breakfast ----

void GamePlaySceneBreakFast::useItem(int item) {
  playEffect(kSelectionSound);
  itemReady_[static_cast<size_t>(item)] = false;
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

void GamePlaySceneBreakFast::pourMilk() {
  playOnce(makingGirlTimeline_, "milkDrop");
  playOnce(makingTimeline_, "ItemMove1");
  runSteps({
      wait(1),
      call([this] {
        playEffect("sounds/milk-pour.mp3", true);
        runStepsOn(milk1_, {wait(1), scaleTo(2, 1.0f)});
      }),
      wait(3),
      call([this] { stopAllEffect(); }),
      wait(0.5f),
      call([this] { playOnce(makingTimeline_, "ItemRemove1"); }),
      wait(0.5f),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] {
        playLooped(makingTimeline_, "ItemAni2");
        itemReady_[1] = true;
      }),
  });
}

void GamePlaySceneBreakFast::pourSugar() {
  playOnce(makingGirlTimeline_, "SugarDrop");
  playOnce(makingTimeline_, "ItemMove2");
  runSteps({
      wait(1),
      call([this] {
        playEffect("sounds/floor-.mp3");
        runStepsOn(milk2_, {wait(1), scaleTo(2, 1.0f)});
      }),
      wait(3),
      call([this] { stopAllEffect(); }),
      wait(0.5f),
      call([this] {
        playLooped(makingGirlTimeline_, "BreathAni");
        playOnce(makingTimeline_, "ItemRemove2");
      }),
      wait(0.5f),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] {
        playLooped(makingTimeline_, "ItemAni3");
        itemReady_[2] = true;
      }),
  });
}

void GamePlaySceneBreakFast::crackEgg() {
  playOnce(makingTimeline_, "ItemWorking3");
  runSteps({
      wait(0.6666f),
      call([this] { playEffect("sounds/egg-crack.mp3"); }),
      wait(0.6666f),
      call([this] { stopAllEffect(); }),
      wait(0.5f),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] {
        playLooped(makingTimeline_, "ItemAni4");
        itemReady_[3] = true;
      }),
  });
}

void GamePlaySceneBreakFast::mixBatter() {
  playOnce(makingTimeline_, "ItemWorking4");
  runSteps({
      wait(0.3333f),
      call([this] {
        playEffect("sounds/grander.mp3", true);
        runStepsOn(milk2_, {wait(0.6666f), fadeOut(1)});
      }),
      wait(1.6666f),
      call([this] { stopAllEffect(); }),
      wait(0.5f),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] { playOnce(makingTimeline_, "RemoveItem"); }),
      wait(2),
      call([this] { playOnce(makingTimeline_, "OvenBgComing"); }),
      wait(0.6666f),
      call([this] {
        bowlBack_->setVisible(false);
        playOnce(ovenTimeline_, "BowalShow");
      }),
      wait(0.6666f),
      call([this] {
        handPointer_->setPosition(kHandAtDoor);
        restartBurst();
        playLooped(ovenTimeline_, "BowalAni");
        bowlReady_ = true;
      }),
  });
}

void GamePlaySceneBreakFast::drinkJuice() {
  playOnce(makingTimeline_, "jucieDrink");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/drinkjucie.mp3", true); }),
      wait(2),
      call([this] {
        stopAllEffect();
        celebrate();
      }),
      wait(5),
      call([this] { showLevelComplete(); }),
  });
}

// ---- the oven ----

void GamePlaySceneBreakFast::putBowlInOven() {
  bowlReady_ = false;
  playEffect(kSelectionSound);
  pauseAt(ovenTimeline_, kBowlInOvenFrame);
  playOnce(ovenTimeline_, "BowalInOven");
  playEffect("sounds/Microwavedooropen.mp3");
  runSteps({
      wait(1.3333f),
      call([this] {
        playEffect("sounds/Microwavedoorclose.mp3");
        restartBurst();
      }),
      wait(1),
      call([this] {
        handPointer_->setVisible(true);
        doorReady_ = true;
      }),
  });
}

void GamePlaySceneBreakFast::startOven() {
  doorReady_ = false;
  playEffect(kSelectionSound);
  handPointer_->setVisible(false);
  playOnce(ovenTimeline_, "OvenWorking");
  playEffect("sounds/MICROWAVERUN.mp3", true);
  runSteps({
      wait(3),
      call([this] {
        stopAllEffect();
        playEffect("sounds/Microwavedooropen.mp3");
      }),
      wait(0.6666f),
      call([this] {
        stopAllEffect();
        playEffect("sounds/Microwavedoorclose.mp3");
      }),
      wait(1),
      call([this] { playOnce(makingTimeline_, "OvenBgOut"); }),
      wait(1),
      call([this] { playOnce(makingTimeline_, "JucieComing"); }),
      wait(1.3333f),
      call([this] {
        playEffect("sounds/when-juices-come.mp3");
        playLooped(makingTimeline_, "JucieAni");
        itemReady_[4] = true;
      }),
  });
}
