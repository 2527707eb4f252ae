#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "framework/TouchOwner.h"
#include "framework/loadAd.h"

namespace bw {
class Event;
class EventListenerTouchOneByOne;
class Node;
class ParticleSystem;
class Scene;
class Timeline;
class Touch;
}  // namespace bw

// The title screen: the title, the play and more-fun buttons, and the girl and the boy, whose eyes
// follow the finger. Plays the music and a welcome voice, keeps the characters breathing and
// blinking, and hands over to the level map from the play button.
class MainMenu : public loadAd {
 public:
  static bw::Scene* createScene();
  static MainMenu* create();
  MainMenu();
  ~MainMenu() override;
  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  bool onTouchBegan(bw::Touch* touch, bw::Event* event);
  void onTouchMoved(bw::Touch* touch, bw::Event* event);
  void onTouchEnded(bw::Touch* touch, bw::Event* event);

  bw::Node* getPlayButton() const { return playButton_; }
  bw::Node* getMoreFunButton() const { return moreFunButton_; }
  bw::Node* getFirstEye() const { return firstEye_; }
  bw::Node* getSecondEye() const { return secondEye_; }
  bw::ParticleSystem* getFingerTrail() const { return fingerTrail_; }

 private:
  void buildLayout();
  // The place of the more-apps overlay (z 30): the ad state it starts from, the banner hidden and
  // the squeeze undone.
  void addMoreAppsOverlay();
  void startIntro();
  void startCharacterCycle();
  void startExpressionSounds();
  void followWithEyes(bw::Vec2 point);
  void leaveForLevelMap();
  bw::Vec2 touchPoint(bw::Touch* touch) const;

  bw::RefPtr<bw::EventListenerTouchOneByOne> touchListener_;
  TouchOwner::Hold leavingHold_;
  // Nodes are owned by the tree below this layer; timelines are held here as well, so a late call
  // never meets one the action manager has let go.
  bw::Node* menuRoot_ = nullptr;
  bw::Node* moreFunButton_ = nullptr;
  bw::Node* title_ = nullptr;
  bw::Node* playButton_ = nullptr;
  bw::Node* characters_ = nullptr;
  bw::RefPtr<bw::Timeline> menuTimeline_;
  bw::RefPtr<bw::Timeline> moreFunTimeline_;
  bw::RefPtr<bw::Timeline> titleTimeline_;
  bw::RefPtr<bw::Timeline> playTimeline_;
  bw::RefPtr<bw::Timeline> charactersTimeline_;
  bw::Node* firstEye_ = nullptr;
  bw::Node* secondEye_ = nullptr;
  bw::Vec2 firstEyeRest_;
  bw::Vec2 secondEyeRest_;
  bw::ParticleSystem* fingerTrail_ = nullptr;
};
