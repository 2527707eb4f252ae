#pragma once

#include "framework/loadAd.h"

namespace bw {
class Node;
class ParticleSystem;
class Scene;
class Timeline;
}  // namespace bw

// The maker's animated logo with a burst and a jingle; clears the promotion state, starts the
// promotion downloader and moves on to the main menu 6 s after it was built.
class Splash : public loadAd {
 public:
  static bw::Scene* createScene();
  static Splash* create();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  // Schedules the move to the main menu, once.
  void loadNextScene();

  bool isLeaving() const { return leaving_; }

 private:
  bw::Node* logoRoot_ = nullptr;
  bw::Timeline* logoTimeline_ = nullptr;
  bw::ParticleSystem* podiumBurst_ = nullptr;
  bool leaving_ = false;
};
