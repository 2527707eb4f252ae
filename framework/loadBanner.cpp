/*
 * Decides between asking for a banner and making room for one. While the stored scaleY is unset
 * the banner's height counts as unknown, so the layer is remembered in bannerLayer_ and a request
 * goes out. Once it is set, setSceneScale shows the banner and shrinks the layer by the banner's
 * share of the scene height.
 */
#include "framework/loadBanner.h"

#include "base/Log.h"
#include "base/ValueObjects.h"
#include "framework/AdRequests.h"
#include "framework/StoredSettings.h"
#include "promo/NDKHelper.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

void loadBanner::loadBannerAd(bw::Layer* layer) {
  if (!StoredSettings::scaleY.get()) {
    bannerLayer_ = layer;
    setScale();
  } else {
    setSceneScale(layer);
  }
}

void loadBanner::setScale() {
  SendMessageWithParams("loadAdMobBanner", AdRequests::loadADMobParams());
  NDKHelper::RemoveSelectorsInGroup("bannerSel");
  NDKHelper::AddSelector("bannerSel", "returnFromBanner",
                         bridgeSelector(&loadBanner::returnFromBanner), bannerLayer_);
}

void loadBanner::setSceneScale(bw::Layer* layer) {
  if (!StoredSettings::scaleY.get()) {
    if (StoredSettings::bannerAllowed.get()) {
      bannerLayer_ = layer;
      setScale();
    }
    return;
  }
  SendMessageWithParams("showAd", nullptr);
  const int adData = StoredSettings::adData.get();
  const int deviceHeight = AdRequests::deviceSceneHeight();
  bw::log("ad size form java %f", static_cast<double>(adData));
  bw::log("device scene height %d", deviceHeight);
  // A banner as tall as the screen, or a screen of no height, would squeeze the picture to
  // nothing or divide by zero: the layer keeps its scale then.
  if (deviceHeight <= 0 || adData >= deviceHeight || adData < 0) {
    bw::log("banner of %d px does not fit a scene of %d px: scene not squeezed", adData,
            deviceHeight);
    return;
  }
  // A banner of 64 px on a scene 640 px high gives 1 - 64 / 640 = 0.9; without the casts the
  // integer division would give 0.
  const float scale = 1.0f - static_cast<float>(adData) / static_cast<float>(deviceHeight);
  bw::log("scale of scene %f", static_cast<double>(scale));
  // Anchoring at the bottom left keeps the lower edge in place, so the freed strip opens at the
  // top.
  layer->setAnchorPoint({0, 0});
  layer->setScaleY(scale);
}

void loadBanner::returnFromBanner(bw::Node*, void*) {}

bw::Sprite* loadBanner::addBannerCover() {
  constexpr int kCoverZ = 20;
  bw::Sprite* cover = bw::Sprite::create("black.png");
  if (!cover) return nullptr;
  cover->setAnchorPoint({0, 0});
  cover->setScale(9.8f, 10.0f);
  cover->setPosition(0, 640);
  addChild(cover, kCoverZ);
  return cover;
}
