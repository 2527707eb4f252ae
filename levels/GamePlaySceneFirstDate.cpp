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
  juiceReady_ = false;
  popcornReady_ = false;
  secondVisitReady_ = false;

  mainNode_ = addMainNode("FirstDate.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "FirstDate.csb");

  handPointer_ = child(mainNode_, "HandPointer");
  handTimeline_ = attachTimeline(handPointer_, "HandAni1.csb");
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
    treats_[static_cast<size_t>(i)] = child(moviesBackground_, "EatItem" + std::to_string(i + 1));
    treatReady_[static_cast<size_t>(i)] = false;
  }
  popUp_ = child(moviesBackground_, "PopUp");
  popUpTimeline_ = attachTimeline(popUp_, "FistDatePop.csb");
}

// ---- the intro ----

void GamePlaySceneFirstDate::startLevel() {
  playEffect("sounds/Moviesstart.mp3");
  runSteps({
      wait(5),
      call([this] { playOnce(mainTimeline_, "JuiceItemComing"); }),
      wait(2),
      call([this] {
        handPointer_->setVisible(true);
        juiceReady_ = true;
      }),
  });
  startBreathing();
  startExpressionSounds();
}

void GamePlaySceneFirstDate::startBreathing() {
  breatheForever(girlTimeline_.get(), "BreathAni", 0.5f, 3);
}

// ---- touches ----

bool GamePlaySceneFirstDate::touchBegan(bw::Vec2 point) {
  // The juice maker and the popcorn machine share one tap area: one of them per touch.
  if (juiceReady_ && hits(machineButton_, point)) {
    makeJuice();
  } else if (popcornReady_ && hits(machineButton_, point)) {
    makePopcorn();
  }
  for (int i = 0; i < kTreatCount; ++i) {
    if (treatReady_[static_cast<size_t>(i)] && hits(treats_[static_cast<size_t>(i)], point)) {
      serveTreat(i);
      break;
    }
  }
  if (secondVisitReady_ && hits(treats_[0], point)) letGirlInAgain();
  return true;
}

// ---- the snack bar ----

void GamePlaySceneFirstDate::runMachine(const char* working, const char* workingSound,
                                        const char* doneSound,
                                        std::initializer_list<bw::FiniteTimeAction*> then) {
  playEffect(kSelectionSound);
  handPointer_->setVisible(false);
  playOnce(mainTimeline_, working);
  playEffect(workingSound, true);
  std::vector<bw::FiniteTimeAction*> steps{
      wait(3),
      call([this] { stopAllEffect(); }),
      wait(2),
      call([this, doneSound] {
        restartBurst();
        playEffect(doneSound);
      }),
  };
  steps.insert(steps.end(), then.begin(), then.end());
  runAction(bw::Sequence::create(steps));
}

void GamePlaySceneFirstDate::makeJuice() {
  juiceReady_ = false;
  runMachine("juiceDropInGlass", "sounds/pouring-liquid.mp3", "sounds/whne-juice-take.mp3",
             {
                 wait(1),
                 call([this] { playOnce(mainTimeline_, "PopConMachineComing"); }),
                 wait(2),
                 call([this] {
                   handPointer_->setVisible(true);
                   popcornReady_ = true;
                 }),
             });
}

void GamePlaySceneFirstDate::makePopcorn() {
  popcornReady_ = false;
  runMachine("PopConMachineWorking", "sounds/popcorn-filling-in-bowl.mp3",
             "sounds/popcorns-take.mp3",
             {
                 wait(1.5f),
                 call([this] {
                   stopbackGroundMusic();
                   playbackGroundMusic(kMovieMusic);
                   handPointer_->setPosition(kHandAtFirstTreat);
                   playOnce(mainTimeline_, "ChangeBg");
                 }),
                 wait(2.5f),
                 call([this] {
                   playEffect("sounds/door-knock.mp3");
                   handPointer_->setVisible(true);
                   treatReady_[0] = true;
                 }),
             });
}

// ---- the hall ----

void GamePlaySceneFirstDate::serveTreat(int treat) {
  playEffect(kSelectionSound);
  treatReady_[static_cast<size_t>(treat)] = false;
  switch (treat) {
    case 0:
      letGirlIn();
      break;
    case 1:
      serveJuice();
      break;
    default:
      servePopcorn();
      break;
  }
}

void GamePlaySceneFirstDate::raisePopUp() {
  talkingTimeline_->stop();
  playOnce(talkingTimeline_, "GirlExpreChange");
  popUp_->runAction(bw::EaseBackOut::create(bw::MoveTo::create(kPopUpSeconds, kPopUpShown)));
}

void GamePlaySceneFirstDate::lowerPopUp() {
  stopAllEffect();
  popUpTimeline_->stop();
  popUp_->runAction(bw::EaseBackOut::create(bw::MoveTo::create(kPopUpSeconds, kPopUpHidden)));
}

void GamePlaySceneFirstDate::letGirlIn() {
  handPointer_->setVisible(false);
  playOnce(movieTimeline_, "EnterGirlIn1");
  runSteps({
      wait(1.3333f),
      call([this] { raisePopUp(); }),
      wait(1),
      call([this] {
        playEffect("sounds/Pop3.mp3");
        playLooped(popUpTimeline_, "lipAni");
      }),
      wait(2),
      call([this] { lowerPopUp(); }),
      wait(1),
      call([this] {
        playOnce(talkingTimeline_, "ChangeText");
        playOnce(movieTimeline_, "EnterGirlOut11");
      }),
      wait(4),
      call([this] {
        playLooped(talkingTimeline_, "GirlTalkingAni");
        playEffect("sounds/door-knock.mp3");
        handPointer_->setVisible(true);
        secondVisitReady_ = true;
      }),
  });
}

void GamePlaySceneFirstDate::letGirlInAgain() {
  secondVisitReady_ = false;
  handPointer_->setVisible(false);
  playOnce(movieTimeline_, "EnterGirlIn1");
  runSteps({
      wait(1.3333f),
      call([this] { raisePopUp(); }),
      wait(1),
      call([this] {
        playEffect("sounds/Pop4.mp3");
        playLooped(popUpTimeline_, "lipAni1");
      }),
      wait(3),
      call([this] { lowerPopUp(); }),
      wait(1),
      call([this] { playOnce(movieTimeline_, "EnterGirlOut11"); }),
      wait(2.6666f),
      call([this] { playOnce(movieTimeline_, "RemoveBlackScreen"); }),
      wait(1),
      call([this] {
        restartBurst();
        stopbackGroundMusic();
        playbackGroundMusic(kMenuMusic);
      }),
      wait(1),
      call([this] {
        playLooped(movieTimeline_, "juiceGlassAni");
        treatReady_[1] = true;
      }),
  });
}

void GamePlaySceneFirstDate::holdFilmAt(int frame) {
  pauseAt(movieTimeline_, frame);
  pauseAt(characterTimeline_, 0);
}

void GamePlaySceneFirstDate::serveJuice() {
  holdFilmAt(kJuiceFrame);
  playOnce(movieTimeline_, "JuiceDrink");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/juciewdrink.mp3", true); }),
      wait(3),
      call([this] { stopAllEffect(); }),
      wait(0.5f),
      call([this] {
        restartBurst();
        playLooped(characterTimeline_, "LoveAni");
      }),
      wait(1),
      call([this] {
        playEffect("sounds/when-popcorns-take.mp3");
        playLooped(movieTimeline_, "PopConAni");
        treatReady_[2] = true;
      }),
  });
}

void GamePlaySceneFirstDate::servePopcorn() {
  holdFilmAt(kPopcornFrame);
  playOnce(movieTimeline_, "PopConEating");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/Popconeat1.mp3"); }),
      wait(1),
      call([this] { stopAllEffect(); }),
      wait(0.5f),
      call([this] {
        restartBurst();
        playLooped(characterTimeline_, "LoveAni");
      }),
  });
}

// ---- the photo ----

void GamePlaySceneFirstDate::forwardButtonTapped() {
  // The sound button and everything else stay: they are part of the picture.
  homeButton()->setVisible(false);
  photoFrame()->setVisible(true);
  forwardButton()->setVisible(false);
  bw::captureScreen(kPhotoFile,
                    [this](bool success, const std::string& path) { onScreenShot(success, path); });
}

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
  playEffect(kCameraSound);
  photoFrame()->setVisible(false);
  homeButton()->setVisible(true);
  forwardButton()->setVisible(true);
}
