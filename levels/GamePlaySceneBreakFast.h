#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlaySceneBreakFast : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneBreakFast* create();
  bool init() override;
};
