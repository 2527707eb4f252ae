#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlaySceneFaceSpa : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneFaceSpa* create();
  bool init() override;
};
