/*
 * Builds the parameter dictionary for ad requests and converts the visible design height to device
 * pixels.
 */
#include "framework/AdRequests.h"

#include "base/ValueObjects.h"
#include "render/View.h"
#include "scene/Director.h"

namespace AdRequests {

bw::DictionaryObject* loadADMobParams() {
  auto* params = bw::DictionaryObject::create();
  params->set("bundleid", bw::StringObject::create("loadADMob"));
  return params;
}

int deviceSceneHeight() {
  auto& director = bw::Director::instance();
  const bw::View* view = director.getView();
  // Without a view the scale is 1. The cast below drops the fraction: 1.17 * 640 = 748.8 gives
  // 748.
  const float scaleY = view ? view->getScaleY() : 1.0f;
  return static_cast<int>(scaleY * director.getVisibleSize().height);
}

}  // namespace AdRequests
