#include "levels/GamePlaySceneClassRoom.h"

#include <functional>
#include <string>
#include <utility>

#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr int kPopUpZ = 4;
constexpr float kReturnSeconds = 0.3f;
constexpr float kBrushUpright = 91.42f;
constexpr int kFirstThrowFrame = 970;
constexpr int kSecondThrowFrame = 1090;

const bw::Vec2 kHandAtSumsBook{165.6f, 392.41f};
const bw::Vec2 kHandAtFirstAnswer{112.64f, 505.33f};
const bw::Vec2 kHandAtBanana{240, 408};

const char* const kSelectionSound = "sounds/selection.mp3";

std::string numbered(const char* stem, int number) { return stem + std::to_string(number); }

}  // namespace

GamePlaySceneClassRoom::GamePlaySceneClassRoom() : LevelFrame(Level::ClassRoom) {}

bw::Scene* GamePlaySceneClassRoom::createScene() {
  return createLevelSceneOf<GamePlaySceneClassRoom>();
}

GamePlaySceneClassRoom* GamePlaySceneClassRoom::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneClassRoom>(world);
}

// ---- building ----

void GamePlaySceneClassRoom::buildLevel() {
  mainNode_ = addMainNode("ClassRoom.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "ClassRoom.csb");

  board_ = child(mainNode_, "BoardBg");
  boardTimeline_ = attachTimeline(board_, "ClassRoomBoard.csb");
  playLooped(boardTimeline_, "BoardAni");
  handPointer_ = child(mainNode_, "HandPointer");
  handTimeline_ = attachTimeline(handPointer_, "HandAni1.csb");
  playLooped(handTimeline_, "HandAni");
  for (int n = 0; n < 2; ++n)
    books_[static_cast<size_t>(n)] = child(mainNode_, numbered("book", n + 1));
  for (int n = 0; n < 5; ++n) {
    sprayItems_[static_cast<size_t>(n)] = child(mainNode_, numbered("SPrayItem", n + 1));
  }

  girl_ = child(mainNode_, "Char2");
  girlTimeline_ = attachTimeline(girl_, "HighSchoolGirl.csb");
  playLooped(girlTimeline_, "GrilReadAni");
  girlEye_ = childAt(girl_, {"Main", "FaceBone", "lenBone", "len"});
  girlEyeRest_ = girlEye_->getPosition();
  boy_ = child(mainNode_, "Char1");
  boyTimeline_ = attachTimeline(boy_, "Character1.csb");
  playLooped(boyTimeline_, "BreathAni");
  // Only the boy's eyes follow the finger.
  addEye(childAt(boy_, {"Main", "BodyCenter", "FaceBone", "lenBone", "len"}));

  countingPanel_ = child(mainNode_, "CountingBg");
  countingTimeline_ = attachTimeline(countingPanel_, "ClassRoomCounting.csb");
  for (int n = 0; n < 4; ++n) {
    countingMarks_[static_cast<size_t>(n)] = child(countingPanel_, numbered("PaintCount", n + 1));
  }
  paintBrush_ = child(countingPanel_, "PaintBrush");

  planePanel_ = child(mainNode_, "PlanBg");
  planeTimeline_ = attachTimeline(planePanel_, "ClassRoomPalne.csb");
  zoomPanel_ = child(planePanel_, "ZoomBg");
  paper_ = child(zoomPanel_, "Paper");

  fruitPanel_ = child(mainNode_, "FrutiBg");
  fruitTimeline_ = attachTimeline(fruitPanel_, "ClassRoomFruitPainting.csb");
  for (int n = 0; n < 3; ++n) {
    fruitOutlines_[static_cast<size_t>(n)] = child(mainNode_, numbered("DumFruit", n + 1));
    fruitBrushes_[static_cast<size_t>(n)] = child(fruitPanel_, numbered("Brush", n + 1));
  }
  for (int n = 0; n < 6; ++n) {
    fruitShades_[static_cast<size_t>(n)] =
        childAt(fruitPanel_, {"ZoomBg", numbered("FruitShadow", n + 1).c_str()});
  }

  popUp_ = addMainNode("BoardPopUp.csb", kPopUpZ);
  popUpTimeline_ = attachTimeline(popUp_, "BoardPopUp.csb");
  if (auto* picture = dynamic_cast<bw::Sprite*>(child(popUp_, "boardpopups"))) {
    picture->setTexture("BoardPop/2.png");
  }
  setUpRubs();
}

void GamePlaySceneClassRoom::setUpRubs() {
  // The two sums are painted with the one brush on the board; its question mark is the target.
  const bw::Vec2 brushHome{283.92f, 425.0f};
  const bw::Vec2 handAt[kRubTaskCount] = {
      {121.34f, 448.13f}, {340.41f, 438.03f}, {170, 256}, {407, 227}, {407, 227}};
  for (int sum = kSum1; sum <= kSum2; ++sum) {
    Rub& rub = rubs_[static_cast<size_t>(sum)];
    rub.brush = paintBrush_;
    rub.target = rub.fading = countingMarks_[static_cast<size_t>(2 * sum)];
    rub.appearing = countingMarks_[static_cast<size_t>(2 * sum + 1)];
    rub.timeline = countingTimeline_.get();
    rub.waitingAnimation = numbered("BrushAni", sum + 1);
    rub.heldFrame = sum == kSum1 ? 60 : 130;
    rub.turnsBrush = true;
    rub.rubSound = "sounds/PencilSounds.mp3";
    rub.doneSound = sum == kSum1 ? "sounds/mathmatics2.mp3" : "sounds/mathmatics1.mp3";
    rub.home = brushHome;
  }
  const char* const fruitDone[3] = {"sounds/colour-in-banana.mp3", "sounds/colour-in-apple.mp3",
                                    "sounds/colour-in-mango.mp3"};
  for (int fruit = 0; fruit < 3; ++fruit) {
    Rub& rub = rubs_[static_cast<size_t>(kBanana + fruit)];
    rub.brush = fruitBrushes_[static_cast<size_t>(fruit)];
    rub.target = fruitOutlines_[static_cast<size_t>(fruit)];
    rub.fading = fruitShades_[static_cast<size_t>(2 * fruit)];
    rub.appearing = fruitShades_[static_cast<size_t>(2 * fruit + 1)];
    rub.timeline = fruitTimeline_.get();
    rub.waitingAnimation = numbered("BrushAni", fruit + 1);
    rub.heldFrame = 80 + 100 * fruit;
    rub.rubSound = "sounds/maksrub.mp3";
    rub.doneSound = fruitDone[fruit];
    rub.home = fruit == 0 ? bw::Vec2{821.96f, 127.74f} : bw::Vec2{821.96f, 128.74f};
  }
  for (int task = 0; task < kRubTaskCount; ++task) {
    Rub& rub = rubs_[static_cast<size_t>(task)];
    rub.paint = child(rub.brush, "Paint");
    rub.handTo = handAt[task];
  }
}

// ---- the intro ----

void GamePlaySceneClassRoom::startLevel() {
  playEffect("sounds/ClassRoomstart.mp3");
  runSteps({
      wait(5),
      call([this] { playOnce(popUpTimeline_, "BoardPopUpCome"); }),
      wait(1),
      call([this] {
        playOnce(popUpTimeline_, "SprakAni");
        playEffect("sounds/BoardPop3.mp3");
      }),
      wait(9),
      call([this] { playOnce(popUpTimeline_, "BoardPopUpOut"); }),
      wait(1),
      call([this] {
        handPointer_->setVisible(true);
        bookReady_[0] = true;
      }),
  });
  startExpressionSounds();
}

// ---- touches ----

bool GamePlaySceneClassRoom::touchBegan(bw::Vec2 point) {
  if (bookReady_[0] && hits(books_[0], point)) openColouringBook();
  if (bookReady_[1] && hits(books_[1], point)) openSumsBook();
  for (int can = 0; can < 5; ++can) {
    if (sprayReady_[static_cast<size_t>(can)] &&
        hits(sprayItems_[static_cast<size_t>(can)], point)) {
      if (can < 3) {
        spray(can);
      } else if (can == 3) {
        sprayLastColour();
      } else {
        throwPlane();
      }
      break;
    }
  }
  if (repeatThrowReady_ && hits(sprayItems_[4], point)) throwPlaneAgain();
  for (RubTask sum : {kSum1, kSum2}) {
    if (rubs_[sum].ready && hits(paintBrush_, point)) {
      pickBrush(sum);
      return true;
    }
  }
  for (int step = 0; step < kFoldCount; ++step) {
    if (paperReady_[static_cast<size_t>(step)] && hits(paper_, point)) {
      if (step + 1 < kFoldCount) {
        fold(step);
      } else {
        foldLast();
      }
    }
  }
  for (RubTask fruit : {kBanana, kApple, kMango}) {
    if (rubs_[fruit].ready && hits(rubs_[fruit].brush, point)) {
      pickBrush(fruit);
      break;
    }
  }
  return true;
}

void GamePlaySceneClassRoom::touchMoved(bw::Vec2 point) {
  for (int task = 0; task < kRubTaskCount; ++task) {
    if (rubs_[static_cast<size_t>(task)].dragging) rubOver(static_cast<RubTask>(task), point);
  }
}

void GamePlaySceneClassRoom::touchEnded(bw::Vec2) {
  girlEye_->setPosition(girlEyeRest_);
  for (int task = 0; task < kRubTaskCount; ++task) {
    if (rubs_[static_cast<size_t>(task)].dragging) returnBrush(static_cast<RubTask>(task));
  }
}

// ---- the colouring book ----

void GamePlaySceneClassRoom::openColouringBook() {
  playEffect(kSelectionSound);
  bookReady_[0] = false;
  handPointer_->setVisible(false);
  handPointer_->setPosition(kHandAtSumsBook);
  playOnce(mainTimeline_, "SprayBookComing");
  runSteps({
      wait(2),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] {
        playLooped(mainTimeline_, "SprayItemAni1");
        sprayReady_[0] = true;
      }),
  });
}

void GamePlaySceneClassRoom::spray(int can) {
  playEffect(kSelectionSound);
  sprayReady_[static_cast<size_t>(can)] = false;
  handPointer_->setVisible(false);
  playOnce(mainTimeline_, numbered("SprayItemWorking", can + 1));
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/spray-sound.mp3", true); }),
      wait(3),
      call([this, can] {
        stopAllEffect();
        restartBurst();
        playEffect(can == 1 ? "sounds/when-spray-colours2.mp3" : "sounds/when-spray-colours1.mp3");
      }),
      wait(1),
      call([this, can] {
        playLooped(mainTimeline_, numbered("SprayItemAni", can + 2));
        sprayReady_[static_cast<size_t>(can + 1)] = true;
      }),
  });
}

void GamePlaySceneClassRoom::sprayLastColour() {
  playEffect(kSelectionSound);
  sprayReady_[3] = false;
  handPointer_->setVisible(false);
  playOnce(mainTimeline_, "SprayItemWorking4");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/spray-sound.mp3", true); }),
      wait(3),
      call([this] {
        stopAllEffect();
        restartBurst();
        playEffect("sounds/when-spray-colours2.mp3");
      }),
      wait(1.5f),
      call([this] { playOnce(mainTimeline_, "RemoveBottle"); }),
      wait(2),
      call([this] {
        handPointer_->setVisible(true);
        bookReady_[1] = true;
      }),
  });
}

// ---- the sums on the board ----

void GamePlaySceneClassRoom::openSumsBook() {
  playEffect(kSelectionSound);
  bookReady_[1] = false;
  handPointer_->setVisible(false);
  handPointer_->setPosition(kHandAtFirstAnswer);
  playOnce(mainTimeline_, "TextMoveOnBoard");
  runSteps({
      wait(3),
      call([this] {
        restartBurst();
        playEffect("sounds/when-wall-picture-donw.mp3");
      }),
      wait(1),
      call([this] {
        playLooped(countingTimeline_, "BrushAni1");
        rubs_[kSum1].ready = true;
      }),
  });
}

void GamePlaySceneClassRoom::pickBrush(RubTask task) {
  Rub& rub = rubs_[task];
  playEffect(kSelectionSound);
  // A flight home still on its way would fight the finger.
  rub.brush->stopAllActions();
  pauseAt(rub.timeline, rub.heldFrame);
  if (rub.turnsBrush) rub.brush->setRotation(kBrushUpright);
  handPointer_->setVisible(true);
  rub.dragging = true;
}

void GamePlaySceneClassRoom::rubOver(RubTask task, bw::Vec2 point) {
  Rub& rub = rubs_[task];
  placeAt(rub.brush, point);
  if (!overlaps(rub.brush, rub.target)) {
    rub.paint->setVisible(false);
    return;
  }
  handPointer_->setVisible(false);
  if (rub.fading->getOpacity() < kOpacityToFinish) {
    finishRub(task);
    return;
  }
  rub.paint->setVisible(true);
  ++rub.count;
  if (rub.count % kRubSoundEvery == 0) playEffect(rub.rubSound);
  rub.fading->setOpacity(static_cast<uint8_t>(rub.fading->getOpacity() - 1));
  rub.appearing->setOpacity(static_cast<uint8_t>(rub.appearing->getOpacity() + 1));
}

void GamePlaySceneClassRoom::finishRub(RubTask task) {
  Rub& rub = rubs_[task];
  stopAllEffect();
  playEffect(rub.doneSound);
  rub.fading->setOpacity(0);
  rub.appearing->setOpacity(255);
  rub.count = 0;
  rub.paint->setVisible(false);
  rub.ready = false;
  rub.dragging = false;
  if (rub.turnsBrush) rub.brush->setRotation(0);
  handPointer_->setPosition(rub.handTo);
  runStepsOn(rub.brush, {moveTo(kReturnSeconds, rub.home)});
  if (task == kSum1 || task == kSum2) {
    finishSum(task);
  } else {
    finishFruit(task);
  }
}

void GamePlaySceneClassRoom::finishSum(RubTask task) {
  if (task == kSum1) {
    runSteps({
        wait(0.3f),
        call([this] {
          playEffect("sounds/when-answer-is-ri8.mp3");
          restartBurst();
        }),
        wait(1),
        call([this] {
          playLooped(countingTimeline_, "BrushAni2");
          rubs_[kSum2].ready = true;
        }),
    });
    return;
  }
  runSteps({
      wait(0.3f),
      call([this] {
        playEffect("sounds/when-answer-is-ri8.mp3");
        restartBurst();
      }),
      wait(1.5f),
      call([this] { playOnce(planeTimeline_, "ZoomBgComing"); }),
      wait(1),
      call([this] {
        playEffect("sounds/make-paper-plane.mp3");
        handPointer_->setVisible(true);
        paperReady_[0] = true;
      }),
  });
}

void GamePlaySceneClassRoom::returnBrush(RubTask task) {
  Rub& rub = rubs_[task];
  rub.dragging = false;
  handPointer_->setVisible(false);
  rub.paint->setVisible(false);
  if (rub.turnsBrush) rub.brush->setRotation(0);
  // The count and the colours reached stay: the next drag goes on from them.
  runStepsOn(rub.brush, {
                            moveTo(kReturnSeconds, rub.home),
                            call([&rub] { playLooped(rub.timeline, rub.waitingAnimation); }),
                        });
}

// ---- the paper plane ----

void GamePlaySceneClassRoom::fold(int step) {
  playEffect(kSelectionSound);
  paperReady_[static_cast<size_t>(step)] = false;
  handPointer_->setVisible(false);
  playOnce(planeTimeline_, numbered("PlaneAni", step + 1));
  // Folds count from 1: the odd ones turn the page with the first sound.
  playEffect((step + 1) % 2 == 1 ? "sounds/plane-pages-turn1.mp3" : "sounds/plane-pages-turn2.mp3");
  runSteps({
      wait(0.5f),
      call([this, step] {
        restartBurst();
        handPointer_->setVisible(true);
        paperReady_[static_cast<size_t>(step + 1)] = true;
      }),
  });
}

void GamePlaySceneClassRoom::foldLast() {
  playEffect(kSelectionSound);
  paperReady_[kFoldCount - 1] = false;
  handPointer_->setVisible(false);
  playOnce(planeTimeline_, "PlaneAni6");
  playEffect("sounds/plane-pages-turn2.mp3");
  runSteps({
      wait(0.5f),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] {
        playOnce(planeTimeline_, "PlaneRemove");
        playOnce(mainTimeline_, "PlaneMoveonTable");
      }),
      wait(1.5f),
      call([this] {
        playLooped(mainTimeline_, "SprayItemAni5");
        sprayReady_[4] = true;
      }),
  });
}

void GamePlaySceneClassRoom::throwPlane() {
  sprayReady_[4] = false;
  throwToTheGirl(kFirstThrowFrame, "SprayItemWorking5", [this] {
    playLooped(mainTimeline_, "SprayItemAni5Again");
    repeatThrowReady_ = true;
  });
}

void GamePlaySceneClassRoom::throwPlaneAgain() {
  repeatThrowReady_ = false;
  throwToTheGirl(kSecondThrowFrame, "SprayItemWorking5Again", [this] {
    runSteps({
        call([this] { playOnce(fruitTimeline_, "ZoomBgComing"); }),
        wait(2),
        call([this] {
          playEffect("sounds/colour-start.mp3");
          // The hand waits on the banana, hidden, until its brush is picked up.
          handPointer_->setPosition(kHandAtBanana);
          playLooped(fruitTimeline_, "BrushAni1");
          rubs_[kBanana].ready = true;
        }),
    });
  });
}

void GamePlaySceneClassRoom::throwToTheGirl(int frame, const std::string& animation,
                                            std::function<void()> afterwards) {
  playEffect(kSelectionSound);
  pauseAt(mainTimeline_, frame);
  playOnce(mainTimeline_, animation);
  playEffect("sounds/plane-going.mp3");
  playOnce(girlTimeline_, "GirlMindAni");
  runSteps({
      wait(1),
      call([this] { playEffect("sounds/when-boy-throw-plane.mp3"); }),
      wait(1),
      call([this] { playEffect("sounds/when-plane-touch-girl.mp3"); }),
      wait(1),
      call([this] {
        playEffect("sounds/when-mike-push-plane-to-sarena.mp3");
        restartBurst();
        playLooped(girlTimeline_, "GrilReadAni");
      }),
      wait(1),
      call(std::move(afterwards)),
  });
}

// ---- colouring the fruits ----

void GamePlaySceneClassRoom::finishFruit(RubTask task) {
  if (task == kMango) {
    runSteps({
        wait(0.3f),
        call([this] { restartBurst(); }),
        wait(1),
        call([this] { playOnce(fruitTimeline_, "BrOut3"); }),
        wait(1.5f),
        call([this] {
          playOnce(fruitTimeline_, "PlaneRemove");
          celebrate();
        }),
        wait(5),
        call([this] { showLevelComplete(); }),
    });
    return;
  }
  const int fruit = task - kBanana;  // 0 banana, 1 apple
  runSteps({
      wait(0.3f),
      call([this] { restartBurst(); }),
      wait(1),
      call([this, fruit] { playOnce(fruitTimeline_, numbered("BrOut", fruit + 1)); }),
      wait(1),
      call([this, fruit] {
        playLooped(fruitTimeline_, numbered("BrushAni", fruit + 2));
        rubs_[static_cast<size_t>(kBanana + fruit + 1)].ready = true;
      }),
  });
}
