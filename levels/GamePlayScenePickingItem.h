#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlayScenePickingItem : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlayScenePickingItem* create();
  bool init() override;
};
