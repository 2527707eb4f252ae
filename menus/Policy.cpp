#include "menus/Policy.h"

#include "action/Actions.h"
#include "base/Settings.h"
#include "framework/Road.h"
#include "framework/SceneFactory.h"
#include "framework/TouchOwner.h"
#include "render/TextureCache.h"

bw::Scene* Policy::createScene() { return createSceneWith<Policy>(false); }

Policy* Policy::create() { return createScreen<Policy>(); }

bool Policy::init() {
  if (!bw::Layer::init()) return false;
  bw::TextureCache::instance().removeAllTextures();
  // No progress is kept: every start writes the same values, sound switches on.
  auto& settings = bw::Settings::instance();
  settings.setBool("scaleY", false);
  settings.setInt("adData", 0);
  settings.setBool("soundState", true);
  settings.setBool("effectState", true);
  // Nothing holds the screen at the start ("touchState" true).
  TouchOwner::reset();
  settings.setBool("bannerAllowed", false);
  settings.setInt("useCase", 2);
  settings.setInt("load", 5);
  settings.setInt("show", 1);
  return true;
}

void Policy::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  runAction(bw::Sequence::create({
      bw::DelayTime::create(0.4f),
      bw::CallFunc::create([this] { Road::go(this, Road::Destination::Splash); }),
  }));
}
