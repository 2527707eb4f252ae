/*
 * Runs a classroom level as one chain of steps: spray a colouring book, paint two sums, fold and
 * throw a paper plane, then colour three fruits. progress_ names the step under way; a tap that
 * starts a script sets it to Waiting, and the script sets the next step when it is done. The two
 * sums and three fruits share one drag routine, pickBrush, rubOver and then finishRub or
 * returnBrush, driven by the tasks_ table that setUpRubs fills. That table points at nodes and
 * timelines found in buildLevel, so it is filled last. The hand pointer is often moved while
 * hidden, ready for the step in which it is next shown.
 */
#include "levels/GamePlaySceneClassRoom.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "action/Actions.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr int kPopUpZ = 4;
// finishSum and finishFruit wait a literal 0.3 seconds for this same flight, so a change here has
// to be made there too.
constexpr float kReturnSeconds = 0.3f;
constexpr float kBrushUpright = 91.42f;
constexpr int kFirstThrowFrame = 970;
constexpr int kSecondThrowFrame = 1090;

const bw::Vec2 kHandAtSumsBook{165.6f, 392.41f};
const bw::Vec2 kHandAtFirstAnswer{112.64f, 505.33f};
const bw::Vec2 kHandAtBanana{240, 408};

const char* const kSelectionSound = "sounds/selection.mp3";

// std::to_string gives a std::string, so the plus joins text; adding the int itself to the char
// pointer would only move the pointer. Callers pass an index plus 1, as the scene's names count
// from 1.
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
  // Kept so that touchEnded can put the eye back to where the scene file placed it.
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
    // The string from numbered() is a temporary that lives until the end of this statement, long
    // enough for the lookup to read its characters.
    fruitShades_[static_cast<size_t>(n)] =
        childAt(fruitPanel_, {"ZoomBg", numbered("FruitShadow", n + 1).c_str()});
  }

  popUp_ = addMainNode("BoardPopUp.csb", kPopUpZ);
  popUpTimeline_ = attachTimeline(popUp_, "BoardPopUp.csb");
  if (auto* picture = dynamic_cast<bw::Sprite*>(child(popUp_, "boardpopups"))) {
    picture->setTexture("BoardPop/2.png");
  }
  // Has to stay after the lookups above, because the table copies the node and timeline pointers
  // as they are at this moment.
  setUpRubs();
}

void GamePlaySceneClassRoom::setUpRubs() {
  // The two sums are painted with the one brush on the board; its question mark is the target.
  const bw::Vec2 brushHome{283.92f, 425.0f};
  // Indexed by the finished task: finishRub moves the hand to the entry of the task just done.
  // Entry 0 is thus where the hand waits for the second sum, and entry 1 where it shows for the
  // first fold.
  const bw::Vec2 handAt[kRubTaskCount] = {
      {121.34f, 448.13f}, {340.41f, 438.03f}, {170, 256}, {407, 227}, {407, 227}};
  for (int sum = kSum1; sum <= kSum2; ++sum) {
    BrushTask& rub = tasks_[static_cast<size_t>(sum)];
    rub.brush = paintBrush_;
    // The question mark is both what the brush has to touch and what fades. Each sum owns two
    // neighbouring marks: sum 0 takes 0 and 1, sum 1 takes 2 and 3, which are "PaintCount3" and
    // "PaintCount4".
    rub.target = rub.fading = countingMarks_[static_cast<size_t>(2 * sum)];
    rub.appearing = countingMarks_[static_cast<size_t>(2 * sum + 1)];
    rub.timeline = countingTimeline_.get();
    rub.waitingAnimation = numbered("BrushAni", sum + 1);
    rub.heldFrame = sum == kSum1 ? 60 : 130;
    // Set for the sums alone; pickBrush turns their brush upright, and both ways of ending a drag
    // turn it back to 0.
    rub.turnsBrush = true;
    rub.rub = Rub{this, "sounds/PencilSounds.mp3"};
    rub.doneSound = sum == kSum1 ? "sounds/mathmatics2.mp3" : "sounds/mathmatics1.mp3";
    rub.home = brushHome;
  }
  const char* const fruitDone[3] = {"sounds/colour-in-banana.mp3", "sounds/colour-in-apple.mp3",
                                    "sounds/colour-in-mango.mp3"};
  for (int fruit = 0; fruit < 3; ++fruit) {
    BrushTask& rub = tasks_[static_cast<size_t>(kBanana + fruit)];
    rub.brush = fruitBrushes_[static_cast<size_t>(fruit)];
    // Unlike the sums, a fruit is touched on one node and coloured on two others: the outline is
    // the target, and the pair of shades changes. The third fruit takes shades 4 and 5,
    // "FruitShadow5" and "FruitShadow6".
    rub.target = fruitOutlines_[static_cast<size_t>(fruit)];
    rub.fading = fruitShades_[static_cast<size_t>(2 * fruit)];
    rub.appearing = fruitShades_[static_cast<size_t>(2 * fruit + 1)];
    rub.timeline = fruitTimeline_.get();
    rub.waitingAnimation = numbered("BrushAni", fruit + 1);
    // Gives frames 80, 180 and 280 for the three fruits, where pickBrush stops the timeline during
    // the drag.
    rub.heldFrame = 80 + 100 * fruit;
    rub.rub = Rub{this, "sounds/maksrub.mp3"};
    rub.doneSound = fruitDone[fruit];
    rub.home = fruit == 0 ? bw::Vec2{821.96f, 127.74f} : bw::Vec2{821.96f, 128.74f};
  }
  for (int task = 0; task < kRubTaskCount; ++task) {
    BrushTask& rub = tasks_[static_cast<size_t>(task)];
    // Done for all tasks at once after the brushes are set. Both sums find the same "Paint" node,
    // since they share one brush.
    rub.paint = child(rub.brush, "Paint");
    rub.handTo = handAt[task];
  }
}

// ---- the intro ----

void GamePlaySceneClassRoom::startLevel() {
  playEffect("sounds/ClassRoomstart.mp3");
  // The waits add up to 16 seconds, and only then do the hand and the first book become usable.
  runSteps({
      wait(5),
      play(popUpTimeline_, "BoardPopUpCome"),
      wait(1),
      play(popUpTimeline_, "SprakAni"),
      sound("sounds/BoardPop3.mp3"),
      wait(9),
      play(popUpTimeline_, "BoardPopUpOut"),
      wait(1),
      show(handPointer_),
      reach(progress_, Step::ColouringBook),
  });
  startExpressionSounds();
}

// ---- touches ----

bool GamePlaySceneClassRoom::touchBegan(bw::Vec2 point) {
  // Only the step under way answers, and only on its own node.
  const auto tapped = [this, point](Step step, const bw::Node* node) {
    return progress_ == step && hits(node, point);
  };
  // These checks need no else: a handler that opens a script sets progress_ to Waiting at once,
  // and tapped reads it afresh, so one touch cannot run two steps. A tap on the first book, for
  // example, no longer matches Step::SumsBook on the next line.
  if (tapped(Step::ColouringBook, books_[0])) openColouringBook();
  if (tapped(Step::SumsBook, books_[1])) openSumsBook();
  for (int can = 0; can < 3; ++can) {
    if (tapped(nth(Step::Spray1, can), sprayItems_[static_cast<size_t>(can)])) spray(can);
  }
  if (tapped(Step::Spray4, sprayItems_[3])) sprayLastColour();
  if (tapped(Step::Throw, sprayItems_[4])) throwPlane();
  if (tapped(Step::ThrowAgain, sprayItems_[4])) throwPlaneAgain();
  // Stops one short of kFoldCount, as the last fold has its own method with a different ending.
  for (int step = 0; step + 1 < kFoldCount; ++step) {
    if (tapped(nth(Step::Fold1, step), paper_)) fold(step);
  }
  if (tapped(Step::Fold6, paper_)) foldLast();
  for (int task = 0; task < kRubTaskCount; ++task) {
    const auto rubTask = static_cast<RubTask>(task);
    if (tapped(stepOf(rubTask), tasks_[rubTask].brush)) pickBrush(rubTask);
  }
  // Accepts the touch even when nothing was hit, so that the moves and the end of it are reported,
  // which dragging a brush depends on.
  return true;
}

void GamePlaySceneClassRoom::touchMoved(bw::Vec2 point) {
  for (int task = 0; task < kRubTaskCount; ++task) {
    if (tasks_[static_cast<size_t>(task)].dragging) rubOver(static_cast<RubTask>(task), point);
  }
}

void GamePlaySceneClassRoom::touchEnded(bw::Vec2) {
  girlEye_->setPosition(girlEyeRest_);
  for (int task = 0; task < kRubTaskCount; ++task) {
    if (tasks_[static_cast<size_t>(task)].dragging) returnBrush(static_cast<RubTask>(task));
  }
}

// ---- the colouring book ----

void GamePlaySceneClassRoom::openColouringBook() {
  playEffect(kSelectionSound);
  progress_ = Step::Waiting;
  handPointer_->setVisible(false);
  // The hand is already hidden, so it can jump to the sums book unseen. It shows there when
  // sprayLastColour ends.
  handPointer_->setPosition(kHandAtSumsBook);
  playOnce(mainTimeline_, "SprayBookComing");
  runSteps({
      wait(2),
      burst(),
      wait(1),
      loop(mainTimeline_, "SprayItemAni1"),
      reach(progress_, Step::Spray1),
  });
}

void GamePlaySceneClassRoom::spray(int can) {
  playEffect(kSelectionSound);
  progress_ = Step::Waiting;
  handPointer_->setVisible(false);
  playOnce(mainTimeline_, numbered("SprayItemWorking", can + 1));
  // The script opens the next can's step: for can 2 it plays "SprayItemWorking3", loops
  // "SprayItemAni4" and reaches Step::Spray4. This relies on the spray steps following one another
  // in the enum.
  runSteps({
      wait(0.5f),
      soundLooped("sounds/spray-sound.mp3"),
      wait(3),
      stopSounds(),
      burst(),
      sound(can == 1 ? "sounds/when-spray-colours2.mp3" : "sounds/when-spray-colours1.mp3"),
      wait(1),
      loop(mainTimeline_, numbered("SprayItemAni", can + 2)),
      reach(progress_, nth(Step::Spray1, can + 1)),
  });
}

void GamePlaySceneClassRoom::sprayLastColour() {
  playEffect(kSelectionSound);
  progress_ = Step::Waiting;
  handPointer_->setVisible(false);
  playOnce(mainTimeline_, "SprayItemWorking4");
  // Same spraying as the other cans, but the bottles are then removed and the sums book comes
  // next, so no further can is offered.
  runSteps({
      wait(0.5f),
      soundLooped("sounds/spray-sound.mp3"),
      wait(3),
      stopSounds(),
      burst(),
      sound("sounds/when-spray-colours2.mp3"),
      wait(1.5f),
      play(mainTimeline_, "RemoveBottle"),
      wait(2),
      show(handPointer_),
      reach(progress_, Step::SumsBook),
  });
}

// ---- the sums on the board ----

void GamePlaySceneClassRoom::openSumsBook() {
  playEffect(kSelectionSound);
  progress_ = Step::Waiting;
  handPointer_->setVisible(false);
  // Placed while hidden; pickBrush shows the hand here, over the first answer, when the brush is
  // first lifted.
  handPointer_->setPosition(kHandAtFirstAnswer);
  playOnce(mainTimeline_, "TextMoveOnBoard");
  runSteps({
      wait(3),
      burst(),
      sound("sounds/when-wall-picture-donw.mp3"),
      wait(1),
      loop(countingTimeline_, "BrushAni1"),
      reach(progress_, Step::Sum1),
  });
}

void GamePlaySceneClassRoom::pickBrush(RubTask task) {
  BrushTask& rub = tasks_[task];
  playEffect(kSelectionSound);
  // A flight home still on its way would fight the finger.
  rub.brush->stopAllActions();
  // Stops the waiting loop at the task's own frame, so it does not keep playing during the drag.
  pauseAt(rub.timeline, rub.heldFrame);
  if (rub.turnsBrush) rub.brush->setRotation(kBrushUpright);
  handPointer_->setVisible(true);
  // progress_ is left at the task's step, so a brush that is dropped early can be picked up again.
  rub.dragging = true;
}

void GamePlaySceneClassRoom::rubOver(RubTask task, bw::Vec2 point) {
  BrushTask& rub = tasks_[task];
  // The brush has to move before the stroke is judged, since the stroke compares the brush with
  // the target.
  placeAt(rub.brush, point);
  const Rub::Stroke stroke = rub.rub.stroke(rub.brush, rub.target, rub.fading, rub.appearing);
  // The paint shows on the brush only while it works on the target.
  rub.paint->setVisible(stroke == Rub::Stroke::Rubbed);
  // A miss leaves the hand showing where to rub; the first stroke that lands hides it.
  if (stroke == Rub::Stroke::Missed) return;
  handPointer_->setVisible(false);
  if (stroke == Rub::Stroke::Done) finishRub(task);
}

void GamePlaySceneClassRoom::finishRub(RubTask task) {
  BrushTask& rub = tasks_[task];
  // Ends the rubbing sound before the task's own sound starts; in the other order the new sound
  // would be stopped as well.
  stopAllEffect();
  playEffect(rub.doneSound);
  // Sets both pictures to their final values, whatever opacity the strokes had reached.
  rub.fading->setOpacity(0);
  rub.appearing->setOpacity(255);
  rub.rub.reset();
  rub.paint->setVisible(false);
  progress_ = Step::Waiting;
  // The finger is still down here. With the flag cleared, touchEnded skips this task and does not
  // call returnBrush, which would start the old waiting animation again.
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
    // The 0.3 seconds let the brush get home before the next loop starts. Step::Sum2 opens after
    // 1.3 seconds in all, with the same brush.
    runSteps({
        wait(0.3f),
        sound("sounds/when-answer-is-ri8.mp3"),
        burst(),
        wait(1),
        loop(countingTimeline_, "BrushAni2"),
        reach(progress_, Step::Sum2),
    });
    return;
  }
  // After the second sum the paper plane's panel comes in, and the first fold answers after 2.8
  // seconds.
  runSteps({
      wait(0.3f),
      sound("sounds/when-answer-is-ri8.mp3"),
      burst(),
      wait(1.5f),
      play(planeTimeline_, "ZoomBgComing"),
      wait(1),
      sound("sounds/make-paper-plane.mp3"),
      show(handPointer_),
      reach(progress_, Step::Fold1),
  });
}

void GamePlaySceneClassRoom::returnBrush(RubTask task) {
  BrushTask& rub = tasks_[task];
  // progress_ is still at the task's step, unlike after finishRub, so the brush remains usable.
  rub.dragging = false;
  handPointer_->setVisible(false);
  rub.paint->setVisible(false);
  if (rub.turnsBrush) rub.brush->setRotation(0);
  // The count and the colours reached stay: the next drag goes on from them.
  runStepsOn(rub.brush, {
                            moveTo(kReturnSeconds, rub.home),
                            loop(rub.timeline, rub.waitingAnimation),
                        });
}

// ---- the paper plane ----

void GamePlaySceneClassRoom::fold(int step) {
  playEffect(kSelectionSound);
  progress_ = Step::Waiting;
  handPointer_->setVisible(false);
  playOnce(planeTimeline_, numbered("PlaneAni", step + 1));
  // Folds count from 1: the odd ones turn the page with the first sound.
  playEffect((step + 1) % 2 == 1 ? "sounds/plane-pages-turn1.mp3" : "sounds/plane-pages-turn2.mp3");
  // Half a second later the next fold opens: step 4 leads to Step::Fold6, which foldLast answers.
  runSteps({
      wait(0.5f),
      burst(),
      show(handPointer_),
      reach(progress_, nth(Step::Fold1, step + 1)),
  });
}

void GamePlaySceneClassRoom::foldLast() {
  playEffect(kSelectionSound);
  progress_ = Step::Waiting;
  handPointer_->setVisible(false);
  playOnce(planeTimeline_, "PlaneAni6");
  playEffect("sounds/plane-pages-turn2.mp3");
  runSteps({
      wait(0.5f),
      burst(),
      wait(1),
      play(planeTimeline_, "PlaneRemove"),
      play(mainTimeline_, "PlaneMoveonTable"),
      wait(1.5f),
      loop(mainTimeline_, "SprayItemAni5"),
      reach(progress_, Step::Throw),
  });
}

void GamePlaySceneClassRoom::throwPlane() {
  // Set here because throwToTheGirl does not touch progress_. Both throws are tapped on the same
  // node, so the step alone tells them apart.
  progress_ = Step::Waiting;
  throwToTheGirl(kFirstThrowFrame, "SprayItemWorking5",
                 {
                     loop(mainTimeline_, "SprayItemAni5Again"),
                     reach(progress_, Step::ThrowAgain),
                 });
}

void GamePlaySceneClassRoom::throwPlaneAgain() {
  progress_ = Step::Waiting;
  throwToTheGirl(kSecondThrowFrame, "SprayItemWorking5Again",
                 {then(&GamePlaySceneClassRoom::offerFruits)});
}

void GamePlaySceneClassRoom::throwToTheGirl(
    int frame, const std::string& animation,
    std::initializer_list<bw::FiniteTimeAction*> afterwards) {
  playEffect(kSelectionSound);
  pauseAt(mainTimeline_, frame);
  playOnce(mainTimeline_, animation);
  playEffect("sounds/plane-going.mp3");
  playOnce(girlTimeline_, "GirlMindAni");
  // The part common to both throws, 4 seconds of waits. The girl leaves her reading loop just
  // before it and returns to it after the third sound.
  std::vector<bw::FiniteTimeAction*> steps = {
      wait(1), sound("sounds/when-boy-throw-plane.mp3"),
      wait(1), sound("sounds/when-plane-touch-girl.mp3"),
      wait(1), sound("sounds/when-mike-push-plane-to-sarena.mp3"),
      burst(), loop(girlTimeline_, "GrilReadAni"),
      wait(1),
  };
  // The caller's steps are copied in after the common ones, keeping their order. The list itself
  // is valid only during this call, so it must not be kept.
  steps.insert(steps.end(), afterwards);
  runAction(bw::Sequence::create(steps));
}

void GamePlaySceneClassRoom::offerFruits() {
  runSteps({
      play(fruitTimeline_, "ZoomBgComing"),
      wait(2),
      sound("sounds/colour-start.mp3"),
      // The hand waits on the banana, hidden, until its brush is picked up.
      put(handPointer_, kHandAtBanana),
      loop(fruitTimeline_, "BrushAni1"),
      reach(progress_, Step::Banana),
  });
}

// ---- colouring the fruits ----

void GamePlaySceneClassRoom::finishFruit(RubTask task) {
  // The mango is the last task, so there is no next step to open: progress_ stays at Waiting. The
  // celebration starts after 2.8 seconds and the level's end follows 5 seconds later.
  if (task == kMango) {
    runSteps({
        wait(0.3f),
        burst(),
        wait(1),
        play(fruitTimeline_, "BrOut3"),
        wait(1.5f),
        play(fruitTimeline_, "PlaneRemove"),
        then(&GamePlaySceneClassRoom::celebrate),
        wait(5),
        then(&GamePlaySceneClassRoom::showLevelComplete),
    });
    return;
  }
  const int fruit = task - kBanana;  // 0 banana, 1 apple
  // Puts this fruit's brush away and offers the next one. For the apple, fruit is 1: "BrOut2"
  // plays, then "BrushAni3" loops, which is the mango's waiting animation, and the mango's step
  // opens. The mango has returned above, so task + 1 is always a real task.
  runSteps({
      wait(0.3f),
      burst(),
      wait(1),
      play(fruitTimeline_, numbered("BrOut", fruit + 1)),
      wait(1),
      loop(fruitTimeline_, numbered("BrushAni", fruit + 2)),
      reach(progress_, stepOf(static_cast<RubTask>(task + 1))),
  });
}
