#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlaySceneHighSchool : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneHighSchool* create();
  bool init() override;
};
