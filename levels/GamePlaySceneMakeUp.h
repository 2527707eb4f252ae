#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlaySceneMakeUp : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneMakeUp* create();
  bool init() override;
};
