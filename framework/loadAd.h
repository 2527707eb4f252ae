#pragma once

#include "base/Geometry.h"
#include "framework/Animations.h"
#include "framework/Music.h"
#include "framework/TouchOwner.h"

namespace bw {
class Layer;
class Menu;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace bw

// The base of every scene: the interstitial-ad loading screen with its progress bar. While it is
// up it holds the screen and takes every touch.
class loadAd : public Animations, public Music {
 public:
  // Keeps the host layer and menu and puts the loading screen up.
  void loadInterAd(bw::Layer* hostLayer, bw::Menu* hostMenu);
  void showImage();
  void returnFromAD(bw::Node* node, void* params);
  // The Java side closed the interstitial: the loading screen goes at once.
  void onCloseReturn(bw::Node* node, void* params);

  bool isLoadingScreenUp() const { return loadingBackground_ != nullptr; }

  // The loading screen holds the screen only while its scene is on stage.
  void onEnter() override;
  void onExit() override;

 private:
  void loadInterstitialStep();
  void runWithProgressBar(int loadSeconds, int showSeconds);
  void runShortSequence();
  void removeLoadingScreen();
  void showBannerUnlessCovered();

  bw::Layer* hostLayer_ = nullptr;
  bw::Menu* hostMenu_ = nullptr;
  // Children of the host layer while the screen is up; cleared when it goes.
  bw::Sprite* loadingBackground_ = nullptr;
  bw::Sprite* loadingStrip_ = nullptr;
  bw::ProgressTimer* progressBar_ = nullptr;
  bw::Vec2 barPosition_;
  TouchOwner::Hold loadingHold_;
};
