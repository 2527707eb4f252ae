#pragma once

#include "framework/loadAd.h"

namespace bw {
class Menu;
class MenuItemImage;
class Ref;
class Scene;
class Sprite;
}  // namespace bw

// The end of the day: the photo the camera took in the last level, as large as the window shows it
// in its own proportions, with a pulsing home button back to the main menu.
class GamePlaySceneSnapShot : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneSnapShot* create();
  bool init() override;

  // The home item's callback.
  void eventHandler(bw::Ref* sender);

  bw::MenuItemImage* homeItem() const { return homeItem_; }
  bw::Sprite* photo() const { return photo_; }

 private:
  void addPhoto();
  void fitPhoto();
  // The back key's exit overlay (global z 10, level z 30); building it keeps the gate closed for
  // its first 3 s.
  void addExitOverlay();

  bw::MenuItemImage* homeItem_ = nullptr;
  bw::Menu* menu_ = nullptr;
  bw::Sprite* photo_ = nullptr;
};
