#pragma once

#include "framework/loadAd.h"

namespace bw {
class Scene;
}

// The first scene: writes the start values of the settings store at every start and hands over to
// the splash 0.4 s later. It shows nothing of its own.
class Policy : public loadAd {
 public:
  static bw::Scene* createScene();
  static Policy* create();
  bool init() override;
  void onEnterTransitionDidFinish() override;
};
