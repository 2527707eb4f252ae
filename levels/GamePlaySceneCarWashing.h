#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlaySceneCarWashing : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneCarWashing* create();
  bool init() override;
};
