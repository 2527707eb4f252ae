#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "base/Ref.h"
#include "levels/LevelFrame.h"
#include "levels/PhotoFile.h"

namespace bw {
class FiniteTimeAction;
class Node;
class PhysicsWorld;
class Scene;
class Timeline;
}  // namespace bw

// The last level, a movie date: the player makes juice and popcorn at the cinema's snack bar,
// then in the hall lets the girl in twice and serves the treats while the film runs. There is no
// level-complete board: the camera button takes the photo that ends the day.
class GamePlaySceneFirstDate : public LevelFrame {
 public:
  static constexpr int kTreatCount = 3;
  // The picture the camera writes into the writable folder and the photo scene shows.
  static constexpr const char* kPhotoFile = kPhotoFileName;

  GamePlaySceneFirstDate();
  static bw::Scene* createScene();
  static GamePlaySceneFirstDate* create(bw::PhysicsWorld* world);

  // The capture's answer: on success the photo scene comes in.
  void onScreenShot(bool success, const std::string& path);

 private:
  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;
  void forwardButtonTapped() override;

  void startBreathing();
  // A machine's step: it works with its sound for 3 s, and 2 s later its treat is done with a
  // burst and the done sound; then the step's own waits and calls.
  void runMachine(const char* working, const char* workingSound, const char* doneSound,
                  std::initializer_list<bw::FiniteTimeAction*> then);
  // The steps, in play order.
  void makeJuice();
  void makePopcorn();
  void letGirlIn();
  void letGirlInAgain();
  void serveJuice();
  void servePopcorn();
  // The girl's face pops up from below the screen, and goes back down.
  void raisePopUp();
  void lowerPopUp();
  // Holds the film's pose of the frame while a treat is served.
  void holdFilmAt(int frame);
  // A capture that could not be written: the level goes on with its buttons back.
  void recoverFromFailedPhoto();

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  bw::Node* handPointer_ = nullptr;
  bw::Node* carBackground_ = nullptr;
  bw::Node* machineButton_ = nullptr;
  bw::Node* girl_ = nullptr;
  bw::Node* moviesBackground_ = nullptr;
  bw::Node* girlTalking_ = nullptr;
  bw::Node* movieCharacter_ = nullptr;
  std::array<bw::Node*, kTreatCount> treats_{};
  bw::Node* popUp_ = nullptr;

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> mainTimeline_;
  bw::RefPtr<bw::Timeline> handTimeline_;
  bw::RefPtr<bw::Timeline> carTimeline_;
  bw::RefPtr<bw::Timeline> girlTimeline_;
  bw::RefPtr<bw::Timeline> movieTimeline_;
  bw::RefPtr<bw::Timeline> talkingTimeline_;
  bw::RefPtr<bw::Timeline> characterTimeline_;
  bw::RefPtr<bw::Timeline> popUpTimeline_;

  // How far the date has come: one thing at a time answers the player.
  enum class Step {
    Intro,
    JuiceMakerReady,  // a tap on the machine makes the juice
    MakingJuice,
    PopcornMachineReady,  // a tap on the machine makes the popcorn
    MakingPopcorn,
    GirlKnocks,  // a tap on the door lets her in
    FirstVisit,
    GirlKnocksAgain,  // a tap on the door lets her in again
    SecondVisit,
    JuiceOffered,  // a tap on the glass serves the juice
    Drinking,
    PopcornOffered,  // a tap on the bowl serves the popcorn
    Eating,
  };
  Step step_ = Step::Intro;
};
