#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlaySceneFirstDate : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneFirstDate* create();
  bool init() override;
};
