#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// Level placeholder until its script is written.
class GamePlaySceneHairStyling : public loadAd {
 public:
  static bw::Scene* createScene();
  static GamePlaySceneHairStyling* create();
  bool init() override;
};
