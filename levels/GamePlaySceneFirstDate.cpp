/*
 * Plays a movie date as a chain of timed scenes, each unlocked by a single tap. The step_ field is
 * the gate: touchBegan looks it up in a table, the matching scene moves it to a busy step, and the
 * end of that scene's action sequence moves it to the next tappable one. buildLevel must have
 * fetched the nodes and timelines before startLevel or a touch uses them. The forward button
 * stands outside this chain: it captures the screen at whatever step the date has reached, and
 * onScreenShot either leaves for the photo scene or puts the buttons back.
 */
#include "levels/GamePlaySceneFirstDate.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "action/Actions.h"
#include "action/Ease.h"
#include "base/Log.h"
#include "framework/Road.h"
#include "input/EventDispatcher.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr const char* kCameraSound = "sounds/camera.mp3";
constexpr float kPopUpSeconds = 1.0f;

// In the hall's coordinates, which are the level's.
const bw::Vec2 kHandAtFirstTreat{704, 317};
// Both positions share x = 382, so the pop-up travels straight up and down, 285 units each way.
const bw::Vec2 kPopUpShown{382, -5};
const bw::Vec2 kPopUpHidden{382, -290};

// The film's frames that the juice and the popcorn are served from.
constexpr int kJuiceFrame = 200;
constexpr int kPopcornFrame = 410;

const char* const kSelectionSound = "sounds/selection.mp3";
const char* const kMovieMusic = "sounds/during-animation-of-movie.mp3";
const char* const kMenuMusic = "sounds/bg.mp3";

}  // namespace

GamePlaySceneFirstDate::GamePlaySceneFirstDate() : LevelFrame(Level::FirstDate) {}

bw::Scene* GamePlaySceneFirstDate::createScene() {
  return createLevelSceneOf<GamePlaySceneFirstDate>();
}

GamePlaySceneFirstDate* GamePlaySceneFirstDate::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneFirstDate>(world);
}

// ---- building ----

void GamePlaySceneFirstDate::buildLevel() {
  mainNode_ = addMainNode("FirstDate.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "FirstDate.csb");

  handPointer_ = child(mainNode_, "HandPointer");
  handTimeline_ = attachTimeline(handPointer_, "HandAni1.csb");
  // Started once and left running: later steps only show, hide or move the pointer node, not its
  // timeline.
  playLooped(handTimeline_, "HandAni");
  carBackground_ = child(mainNode_, "CarBg");
  carTimeline_ = attachTimeline(carBackground_, "FirstDateCarAni.csb");
  playLooped(carTimeline_, "NormalAni");
  machineButton_ = child(mainNode_, "DummyBtn1");
  girl_ = child(mainNode_, "Girl");
  girlTimeline_ = attachTimeline(girl_, "Character2.csb");
  addEye(childAt(girl_, {"Main", "BodyCenter", "FaceBone", "lenBone", "len"}));

  moviesBackground_ = child(mainNode_, "MoviesBg");
  movieTimeline_ = attachTimeline(moviesBackground_, "FirstDateMovies.csb");
  girlTalking_ = child(moviesBackground_, "GirlTalkingBg");
  talkingTimeline_ = attachTimeline(girlTalking_, "FirstDateGirlTalking.csb");
  playLooped(talkingTimeline_, "GirlTalkingAni");
  movieCharacter_ = child(moviesBackground_, "MovieCh");
  characterTimeline_ = attachTimeline(movieCharacter_, "FirstDateCharacter.csb");
  playLooped(characterTimeline_, "LoveAni");
  for (int i = 0; i < kTreatCount; ++i) {
    // EatItem1 to EatItem3 land at indices 0 to 2. touchBegan relies on this order: 0 is the door,
    // 1 the juice, 2 the popcorn.
    treats_[static_cast<size_t>(i)] = child(moviesBackground_, "EatItem" + std::to_string(i + 1));
  }
  popUp_ = child(moviesBackground_, "PopUp");
  popUpTimeline_ = attachTimeline(popUp_, "FistDatePop.csb");
}

// ---- the intro ----

void GamePlaySceneFirstDate::startLevel() {
  playEffect("sounds/Moviesstart.mp3");
  // The waits hold the first tap back for 7 s (5 + 2). The step is reached last, so the machine
  // answers only once the pointer is there to show it.
  runSteps({
      wait(5),
      play(mainTimeline_, "JuiceItemComing"),
      wait(2),
      show(handPointer_),
      reach(step_, Step::JuiceMakerReady),
  });
  startBreathing();
  startExpressionSounds();
}

void GamePlaySceneFirstDate::startBreathing() {
  breatheForever(girlTimeline_.get(), "BreathAni", 0.5f, 3);
}

// ---- touches ----

bool GamePlaySceneFirstDate::touchBegan(bw::Vec2 point) {
  // What answers a tap in each step: the juice maker and the popcorn machine share one tap area,
  // the hall's door is the first treat's.
  struct Answer {
    Step step;
    bw::Node* area;
    void (GamePlaySceneFirstDate::*scene)();
  };
  // Steps without a row, such as Intro or MakingJuice, ignore taps, which keeps a running scene
  // from being started twice. The table holds this level's own nodes, so it must not become
  // static.
  const Answer answers[] = {
      {Step::JuiceMakerReady, machineButton_, &GamePlaySceneFirstDate::makeJuice},
      {Step::PopcornMachineReady, machineButton_, &GamePlaySceneFirstDate::makePopcorn},
      {Step::GirlKnocks, treats_[0], &GamePlaySceneFirstDate::letGirlIn},
      {Step::GirlKnocksAgain, treats_[0], &GamePlaySceneFirstDate::letGirlInAgain},
      {Step::JuiceOffered, treats_[1], &GamePlaySceneFirstDate::serveJuice},
      {Step::PopcornOffered, treats_[2], &GamePlaySceneFirstDate::servePopcorn},
  };
  for (const Answer& answer : answers) {
    if (step_ == answer.step && hits(answer.area, point)) {
      (this->*answer.scene)();
      // The scene has already moved step_ to a busy value that no row lists, so there is nothing
      // more to find.
      break;
    }
  }
  return true;
}

// ---- the snack bar ----

void GamePlaySceneFirstDate::runMachine(const char* working, const char* workingSound,
                                        const char* doneSound,
                                        std::initializer_list<bw::FiniteTimeAction*> then) {
  // Nothing in here changes step_: the caller sets the busy step before the call and ends its own
  // list with the reach that opens the next one.
  playEffect(kSelectionSound);
  handPointer_->setVisible(false);
  playOnce(mainTimeline_, working);
  // The working sound is looped, so it lasts until the stopSounds 3 s into the sequence.
  playEffect(workingSound, true);
  // The fixed actions and the caller's list have to form one sequence, so both go into a vector.
  // The caller's first wait therefore starts counting 5 s after the tap (3 + 2).
  std::vector<bw::FiniteTimeAction*> steps{
      wait(3), stopSounds(), wait(2), burst(), sound(doneSound),
  };
  steps.insert(steps.end(), then.begin(), then.end());
  runAction(bw::Sequence::create(steps));
}

// The popcorn machine answers 8 s after the tap: 5 s in runMachine, 1 s before the machine comes
// in and 2 s while it does.
void GamePlaySceneFirstDate::makeJuice() {
  step_ = Step::MakingJuice;
  runMachine("juiceDropInGlass", "sounds/pouring-liquid.mp3", "sounds/whne-juice-take.mp3",
             {
                 wait(1),
                 play(mainTimeline_, "PopConMachineComing"),
                 wait(2),
                 show(handPointer_),
                 reach(step_, Step::PopcornMachineReady),
             });
}

// Also carries the level from the snack bar to the hall. The pointer is moved to the door while
// runMachine still has it hidden, so it is not seen to jump, and it reappears with the knock 9 s
// after the tap (5 + 1.5 + 2.5).
void GamePlaySceneFirstDate::makePopcorn() {
  step_ = Step::MakingPopcorn;
  runMachine("PopConMachineWorking", "sounds/popcorn-filling-in-bowl.mp3",
             "sounds/popcorns-take.mp3",
             {
                 wait(1.5f),
                 music(kMovieMusic),
                 put(handPointer_, kHandAtFirstTreat),
                 play(mainTimeline_, "ChangeBg"),
                 wait(2.5f),
                 sound("sounds/door-knock.mp3"),
                 show(handPointer_),
                 reach(step_, Step::GirlKnocks),
             });
}

// ---- the hall ----

void GamePlaySceneFirstDate::raisePopUp() {
  // Ends the looping GirlTalkingAni so the one-shot can take over the timeline; letGirlIn starts
  // the loop again after the first visit.
  talkingTimeline_->stop();
  playOnce(talkingTimeline_, "GirlExpreChange");
  // The ease overshoots the target slightly and then settles. The rise takes 1 s, matched by the
  // wait(1) that follows this call in both visits, so her line starts with the face in place.
  popUp_->runAction(bw::EaseBackOut::create(bw::MoveTo::create(kPopUpSeconds, kPopUpShown)));
}

void GamePlaySceneFirstDate::lowerPopUp() {
  // Cuts off the spoken line and, with the stop below, the lip loop, so the face goes down silent
  // and still.
  stopAllEffect();
  popUpTimeline_->stop();
  popUp_->runAction(bw::EaseBackOut::create(bw::MoveTo::create(kPopUpSeconds, kPopUpHidden)));
}

// The waits add up to about 9.3 s (1.3333 + 1 + 2 + 1 + 4), and taps do nothing until then.
// Afterwards the same door area leads to letGirlInAgain, because step_ has changed.
void GamePlaySceneFirstDate::letGirlIn() {
  playEffect(kSelectionSound);
  step_ = Step::FirstVisit;
  handPointer_->setVisible(false);
  playOnce(movieTimeline_, "EnterGirlIn1");
  runSteps({
      wait(1.3333f),
      then(&GamePlaySceneFirstDate::raisePopUp),
      wait(1),
      sound("sounds/Pop3.mp3"),
      loop(popUpTimeline_, "lipAni"),
      wait(2),
      then(&GamePlaySceneFirstDate::lowerPopUp),
      wait(1),
      play(talkingTimeline_, "ChangeText"),
      play(movieTimeline_, "EnterGirlOut11"),
      wait(4),
      loop(talkingTimeline_, "GirlTalkingAni"),
      sound("sounds/door-knock.mp3"),
      show(handPointer_),
      reach(step_, Step::GirlKnocksAgain),
  });
}

void GamePlaySceneFirstDate::letGirlInAgain() {
  step_ = Step::SecondVisit;
  handPointer_->setVisible(false);
  playOnce(movieTimeline_, "EnterGirlIn1");
  runSteps({
      wait(1.3333f),
      then(&GamePlaySceneFirstDate::raisePopUp),
      wait(1),
      sound("sounds/Pop4.mp3"),
      loop(popUpTimeline_, "lipAni1"),
      wait(3),
      then(&GamePlaySceneFirstDate::lowerPopUp),
      wait(1),
      play(movieTimeline_, "EnterGirlOut11"),
      wait(2.6666f),
      play(movieTimeline_, "RemoveBlackScreen"),
      wait(1),
      burst(),
      music(kMenuMusic),
      wait(1),
      loop(movieTimeline_, "juiceGlassAni"),
      reach(step_, Step::JuiceOffered),
  });
}

// Ends the loops on both timelines. The characters stay at frame 0 until the serving scene loops
// LoveAni again, so each caller has to do that itself.
void GamePlaySceneFirstDate::holdFilmAt(int frame) {
  pauseAt(movieTimeline_, frame);
  pauseAt(characterTimeline_, 0);
}

// The drinking sound loops from 0.5 s to 3.5 s and needs the stopSounds to end it. The popcorn is
// offered 5 s after the tap (0.5 + 3 + 0.5 + 1).
void GamePlaySceneFirstDate::serveJuice() {
  playEffect(kSelectionSound);
  step_ = Step::Drinking;
  holdFilmAt(kJuiceFrame);
  playOnce(movieTimeline_, "JuiceDrink");
  runSteps({
      wait(0.5f),
      soundLooped("sounds/juciewdrink.mp3"),
      wait(3),
      stopSounds(),
      wait(0.5f),
      burst(),
      loop(characterTimeline_, "LoveAni"),
      wait(1),
      sound("sounds/when-popcorns-take.mp3"),
      loop(movieTimeline_, "PopConAni"),
      reach(step_, Step::PopcornOffered),
  });
}

// Has no reach at its end: step_ stays at Eating, so the hall answers no further taps and the
// camera button takes the story on.
void GamePlaySceneFirstDate::servePopcorn() {
  playEffect(kSelectionSound);
  step_ = Step::Eating;
  holdFilmAt(kPopcornFrame);
  playOnce(movieTimeline_, "PopConEating");
  runSteps({
      wait(0.5f),
      sound("sounds/Popconeat1.mp3"),
      wait(1),
      stopSounds(),
      wait(0.5f),
      burst(),
      loop(characterTimeline_, "LoveAni"),
  });
}

// ---- the photo ----

void GamePlaySceneFirstDate::forwardButtonTapped() {
  // The sound button and everything else stay: they are part of the picture.
  homeButton()->setVisible(false);
  // Has to happen before the capture, since the frame belongs in the picture and the two buttons
  // do not.
  photoFrame()->setVisible(true);
  forwardButton()->setVisible(false);
  bw::captureScreen(kPhotoFile,
                    [this](bool success, const std::string& path) { onScreenShot(success, path); });
}

// Success leaves the buttons hidden because the level is being left. The path is only logged here.
void GamePlaySceneFirstDate::onScreenShot(bool success, const std::string& path) {
  if (!success) {
    recoverFromFailedPhoto();
    return;
  }
  bw::log("photo taken: \"%s\"", path.c_str());
  // The road stops what the level had going (a pour's loop ends here) and then plays the shutter.
  Road::go(this, Road::Destination::Photo, kCameraSound);
}

void GamePlaySceneFirstDate::recoverFromFailedPhoto() {
  bw::log("photo not taken: the picture could not be written; the level goes on");
  // The road plays the shutter only on success, so a failed capture has to play it here.
  playEffect(kCameraSound);
  // Undoes the three visibility changes of forwardButtonTapped; one added there needs its
  // counterpart here. step_ is untouched, so the date resumes where it was.
  photoFrame()->setVisible(false);
  homeButton()->setVisible(true);
  forwardButton()->setVisible(true);
}
