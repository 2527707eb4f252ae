#pragma once

#include "scene/Layer.h"

namespace bw {
class Node;
class Sprite;
}  // namespace bw

// The banner service at the root of every screen: asks the Java side for a banner and, once it has
// reported the banner's height, squeezes a layer vertically so the banner fits above the picture.
class loadBanner : public bw::Layer {
 public:
  using bw::Layer::setScale;

  // Requests a banner while its height is unknown, squeezes the layer once it is known.
  void loadBannerAd(bw::Layer* layer);
  // Sends the banner request and listens for its answer.
  void setScale();
  void setSceneScale(bw::Layer* layer);
  // The bridge answers the banner height itself; this callback has nothing left to do.
  void returnFromBanner(bw::Node* node, void* params);

 protected:
  // Adds the black cover that lies wholly above the design area, so it shows only where the
  // squeeze shrinks the scene downwards (z 20). Null when the picture is missing.
  bw::Sprite* addBannerCover();

  // The layer handed to the last banner request (not owned: it is a scene's layer).
  bw::Layer* bannerLayer_ = nullptr;
};
