#pragma once

#include "base/Ref.h"
#include "framework/Animations.h"
#include "framework/Music.h"
#include "framework/TouchOwner.h"

namespace bw {
class Event;
class EventListenerTouchOneByOne;
class Layer;
class Menu;
class Node;
class ParticleSystem;
class Timeline;
class Touch;
}  // namespace bw

// What a level lays over itself when the player has finished it: either the star burst
// (ParticalPlay) or the level-complete board (showLevel) with home, refresh and next. The board
// holds the screen from when it comes in and takes every touch. It saves nothing and unlocks
// nothing.
class LevelUp : public Animations, public Music {
 public:
  static constexpr int kStarCount = 5;
  static constexpr int kLastLevelNumber = 10;

  // The layer is the calling level; it is not kept.
  static LevelUp* createLevelUp(bw::Menu* menu, bw::Layer* layer, int levelNumber);
  static LevelUp* create(bw::Menu* menu, bw::Layer* layer, int levelNumber);
  LevelUp();
  ~LevelUp() override;

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  virtual bool onTouchBegan(bw::Touch* touch, bw::Event* event);
  using Animations::init;
  virtual bool init(bw::Menu* menu, bw::Layer* layer, int levelNumber);

  // Five star bursts over the level, 0.7 s apart.
  void ParticalPlay();
  // Brings the board in, then one or two stars.
  void showLevel();
  // Starts the level of that number (1 breakfast .. 10 first date); any other number starts
  // nothing.
  void runSceneNumber(unsigned n);

  bool isMenuActive() const { return menuActive_; }
  int getLevelNumber() const { return levelNumber_; }
  bw::Node* getBoard() const { return board_; }
  bw::Node* getBoardBackground() const { return boardBackground_; }
  bw::Node* getHomeButton() const { return homeButton_; }
  bw::Node* getRefreshButton() const { return refreshButton_; }
  bw::Node* getNextButton() const { return nextButton_; }
  bw::Node* getLevelNumberPicture() const { return levelNo_; }
  bw::ParticleSystem* getParticleStar(int i) const;  // 1..3
  bw::ParticleSystem* getStar(int i) const;          // 1..5

 private:
  void showStars(int count);

  bw::RefPtr<bw::EventListenerTouchOneByOne> touchListener_;
  // Nodes are owned by the tree below this layer.
  bw::Node* refreshButton_ = nullptr;
  bw::Node* homeButton_ = nullptr;
  bw::Node* nextButton_ = nullptr;
  bw::Node* boardBackground_ = nullptr;
  bw::Node* levelNo_ = nullptr;
  int levelNumber_ = 1;
  bw::Node* board_ = nullptr;
  bw::RefPtr<bw::Timeline> boardTimeline_;
  bw::ParticleSystem* particleStars_[3] = {};
  bool menuActive_ = false;
  TouchOwner::Hold boardHold_;
  bw::Node* completionEffect_ = nullptr;
  bw::ParticleSystem* stars_[kStarCount] = {};
};
