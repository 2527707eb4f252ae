#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlaySceneDressUp : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneDressUp* create();
  bool init() override;
};
