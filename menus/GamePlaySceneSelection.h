#pragma once

#include "base/Ref.h"
#include "framework/loadAd.h"

namespace bw {
class Event;
class EventListenerTouchOneByOne;
class Menu;
class MenuItemImage;
class Node;
class ParticleSystem;
class Ref;
class Scene;
class Timeline;
class Touch;
}  // namespace bw

// The level map: the animated town with its ten level buttons, the hint hand, the home item and
// the sound button. A level button starts its level at once; every level is open.
class GamePlaySceneSelection : public loadAd {
 public:
  static constexpr int kLevelCount = 10;

  static bw::Scene* createScene();
  static GamePlaySceneSelection* create();
  // A map built from another layout file (tests).
  static GamePlaySceneSelection* createWithLayout(const char* layoutFile);
  GamePlaySceneSelection();
  ~GamePlaySceneSelection() override;
  bool init() override;
  bool initWithLayout(const char* layoutFile);
  void onEnterTransitionDidFinish() override;

  // The home item's callback.
  void eventHandler(bw::Ref* sender);
  // What a level button does on every touch event it reports.
  void levelButtonTouched(int levelIndex);

  bool onTouchBegan(bw::Touch* touch, bw::Event* event);

  int getSelectedLevel() const { return selectedLevel_; }
  bool isBusy() const { return busy_; }
  bw::MenuItemImage* getHomeItem() const { return homeItem_; }
  bw::Menu* getButtonMenu() const { return buttonMenu_; }
  bw::Node* getMapRoot() const { return mapRoot_; }
  bw::Node* getHandPointer() const { return handPointer_; }
  bw::ParticleSystem* getTouchBurst() const { return touchBurst_; }

 private:
  void buildMap(const char* layoutFile);
  void wireLevelButtons();
  // The back key's exit overlay (z 100, over the button menu).
  void addExitOverlay();

  int selectedLevel_ = 0;
  bool busy_ = false;
  bw::RefPtr<bw::EventListenerTouchOneByOne> touchListener_;
  // Nodes are owned by the tree below this layer.
  bw::MenuItemImage* homeItem_ = nullptr;
  bw::Menu* buttonMenu_ = nullptr;
  bw::Node* mapRoot_ = nullptr;
  bw::Node* handPointer_ = nullptr;
  bw::Node* buttonStrip_ = nullptr;
  bw::Node* car_ = nullptr;
  bw::Node* light_ = nullptr;
  bw::ParticleSystem* touchBurst_ = nullptr;
  bw::RefPtr<bw::Timeline> mapTimeline_;
  bw::RefPtr<bw::Timeline> handTimeline_;
  bw::RefPtr<bw::Timeline> buttonTimeline_;
  bw::RefPtr<bw::Timeline> carTimeline_;
  bw::RefPtr<bw::Timeline> lightTimeline_;
};
