#pragma once

#include "promo/loadAd.h"

namespace bw {
class Scene;
}

// The title screen.
class MainMenu : public loadAd {
 public:
  static bw::Scene* createScene();
  static MainMenu* create();
  bool init() override;
};
