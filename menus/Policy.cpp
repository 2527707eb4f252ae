#include "menus/Policy.h"

#include "action/Actions.h"
#include "framework/Road.h"
#include "framework/SceneFactory.h"
#include "framework/StoredSettings.h"
#include "framework/TouchOwner.h"
#include "render/TextureCache.h"

bw::Scene* Policy::createScene() { return createSceneWith<Policy>(false); }

Policy* Policy::create() { return createScreen<Policy>(); }

bool Policy::init() {
  if (!bw::Layer::init()) return false;
  bw::TextureCache::instance().removeAllTextures();
  // No progress is kept: every start writes the same values, sound switches on.
  StoredSettings::scaleY.set(false);
  StoredSettings::adData.set(0);
  StoredSettings::soundState.set(true);
  StoredSettings::effectState.set(true);
  // Nothing holds the screen at the start (its stored mirror reads true).
  TouchOwner::reset();
  StoredSettings::bannerAllowed.set(false);
  StoredSettings::useCase.set(2);
  StoredSettings::load.set(5);
  StoredSettings::show.set(1);
  return true;
}

void Policy::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  runAction(bw::Sequence::create({
      bw::DelayTime::create(0.4f),
      bw::CallFunc::create([this] { Road::go(this, Road::Destination::Splash); }),
  }));
}
