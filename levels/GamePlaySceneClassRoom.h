#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlaySceneClassRoom : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneClassRoom* create();
  bool init() override;
};
