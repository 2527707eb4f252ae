/*
 * Sets up the splash with its logo animation and burst both held still, then plays them once the
 * entering transition is done. Leaving runs on a timer of its own, started in init and not tied to
 * the animation: after five seconds its callback drops the HTTP client and calls loadNextScene,
 * which waits one more second before Road changes the scene. The leaving_ flag is shared by both
 * steps, so the change is scheduled once.
 */
#include "menus/Splash.h"

#include "action/Actions.h"
#include "base/Log.h"
#include "framework/Road.h"
#include "framework/SceneFactory.h"
#include "framework/StoredSettings.h"
#include "net/HttpClient.h"
#include "particle/ParticleSystem.h"
#include "promo/Promotion.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace {
constexpr int kLogoZ = 0;
constexpr int kBurstZ = 6;
}  // namespace

bw::Scene* Splash::createScene() { return createSceneWith<Splash>(false); }

Splash* Splash::create() { return createScreen<Splash>(); }

bool Splash::init() {
  if (!bw::Layer::init()) return false;
  bw::TextureCache::instance().removeAllTextures();

  // Nothing is downloaded yet; the menus fall back to their defaults on it.
  StoredSettings::rulesMetaResponce.set(StoredSettings::kNothingStored);
  StoredSettings::rulesExitMetaResponce.set(StoredSettings::kNothingStored);
  StoredSettings::exitImagePath.set(StoredSettings::kNothingStored);
  StoredSettings::adImagePath.set(StoredSettings::kNothingStored);
  StoredSettings::newImagePath.set(StoredSettings::kNothingStored);
  StoredSettings::laodingImages.set(true);
  StoredSettings::downloadAdImageComplete.set(false);
  StoredSettings::downloadExitImageComplete.set(false);
  StoredSettings::downloadThumbImageComplete.set(false);

  podiumBurst_ = bw::ParticleSystem::create("particles/onPodium.plist");
  if (podiumBurst_) {
    podiumBurst_->setPosition(480, 270);
    addChild(podiumBurst_, kBurstZ);
    // Created here but kept quiet; resetSystem starts it one second into the entrance sequence.
    podiumBurst_->stopSystem();
  }

  logoRoot_ = bw::SceneFile::createNode("splashLandWQ.csb");
  logoTimeline_ = bw::SceneFile::createTimeline("splashLandWQ.csb");
  // The leaving timer runs on this node, so an empty one takes its place when the file yields
  // none.
  if (!logoRoot_) logoRoot_ = bw::Node::create();
  if (logoTimeline_) logoTimeline_->gotoFrameAndPause(0);
  logoRoot_->setPosition(480, 320);
  logoRoot_->setAnchorPoint({0.5f, 0.5f});
  addChild(logoRoot_, kLogoZ);
  if (logoTimeline_) logoRoot_->runAction(logoTimeline_);

  Promotion::instance()->callForLinks();

  logoRoot_->runAction(bw::Sequence::create({
      bw::DelayTime::create(5.0f),
      bw::CallFunc::create([this] {
        // loadNextScene is public, so the move may have been started already; then the HTTP client
        // is left alone too.
        if (leaving_) return;
        // Whatever the promotion requests have not answered by now is dropped.
        bw::HttpClient::destroyInstance();
        loadNextScene();
      }),
  }));
  return true;
}

void Splash::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  runAction(bw::Sequence::create({
      bw::CallFunc::create([this] {
        if (logoTimeline_) logoTimeline_->play("timeLineSN", false);
      }),
      bw::DelayTime::create(1.0f),
      bw::CallFunc::create([this] {
        if (podiumBurst_) podiumBurst_->resetSystem();
        playEffect("allPubSounds/veltrix.mp3");
      }),
      bw::DelayTime::create(1.66f),
  }));
}

void Splash::loadNextScene() {
  if (leaving_) return;
  bw::log("load next scene crash");
  // Set before the delay, so a second call during that second returns at the top instead of
  // scheduling another move.
  leaving_ = true;
  runAction(bw::Sequence::create({
      bw::DelayTime::create(1.0f),
      bw::CallFunc::create([this] { Road::go(this, Road::Destination::MainMenu); }),
  }));
}
