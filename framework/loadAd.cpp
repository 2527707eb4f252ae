/*
 * Covers a host layer with a loading screen while the Java side is asked for an interstitial ad.
 * showImage builds the screen, sends the request and picks one of two timed sequences from the
 * stored settings; both later run loadInterstitialStep, which swaps the registered selectors and
 * asks for the ad to be loaded. The screen goes when its sequence ends or when onCloseReturn
 * arrives, and both ways end in removeLoadingScreen. The host layer and menu are kept as raw
 * pointers, so they have to stay alive for as long as these callbacks can run.
 */
#include "framework/loadAd.h"

#include "action/Actions.h"
#include "base/Log.h"
#include "base/ValueObjects.h"
#include "framework/AdRequests.h"
#include "framework/StoredSettings.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "promo/NDKHelper.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "ui/Menu.h"
#include "ui/ProgressTimer.h"
#include "ui/ProgressTo.h"

namespace {
constexpr int kLoadingBackgroundZ = 9;
constexpr int kStripZ = 3;
constexpr int kBarZ = 2;
constexpr const char* kLoadingHolder = "loading screen";

bw::EventDispatcher& dispatcher() { return bw::Director::instance().getEventDispatcher(); }
}  // namespace

void loadAd::loadInterAd(bw::Layer* hostLayer, bw::Menu* hostMenu) {
  hostLayer_ = hostLayer;
  hostMenu_ = hostMenu;
  showImage();
}

void loadAd::showImage() {
  if (!hostLayer_) return;

  loadingBackground_ = bw::Sprite::create("Adloading/bg.png");
  // The background has to exist even without its picture: it is the parent of the strip and the
  // bar, the target of the touch listener and the sign that the screen is up.
  if (!loadingBackground_) loadingBackground_ = bw::Sprite::create();
  loadingBackground_->setAnchorPoint({0, 0});
  loadingBackground_->setPosition(0, 0);
  hostLayer_->addChild(loadingBackground_, kLoadingBackgroundZ);
  if (hostMenu_) hostMenu_->setEnabled(false);
  // The screen takes every touch: nothing of the scene beneath answers while it is up.
  if (isRunning()) loadingHold_ = TouchOwner::hold(kLoadingHolder);
  auto* swallow = bw::EventListenerTouchOneByOne::create();
  swallow->setSwallowTouches(true);
  swallow->onTouchBegan = [](bw::Touch*, bw::Event*) { return true; };
  dispatcher().addEventListenerWithSceneGraphPriority(swallow, loadingBackground_);

  const bw::Size visible = bw::Director::instance().getVisibleSize();
  // Strip and bar share a place 34% of the height below the middle: at a height of 640 that is 320
  // - 217.6 = 102.4.
  barPosition_ = {visible.width * 0.5f, visible.height * 0.5f - visible.height * 34 / 100};

  StoredSettings::isOnLoading.set(true);
  SendMessageWithParams("hideAd", nullptr);
  // With the banner hidden the layer takes its full height back; showBannerUnlessCovered or
  // onCloseReturn scales it again.
  hostLayer_->setScaleY(1.0f);

  loadingStrip_ = bw::Sprite::create("Adloading/strip.png");
  if (loadingStrip_) {
    loadingStrip_->setPosition(barPosition_);
    loadingBackground_->addChild(loadingStrip_, kStripZ);
  }
  if (auto* barPicture = bw::Sprite::create("Adloading/bar.png")) {
    progressBar_ = bw::ProgressTimer::create(barPicture);
    progressBar_->setType(bw::ProgressTimer::Type::Bar);
    // A midpoint at the left edge and a change rate on x alone make the bar grow from left to
    // right.
    progressBar_->setMidpoint({0, 0.5f});
    progressBar_->setBarChangeRate({1, 0});
    progressBar_->setPercentage(0);
    progressBar_->setPosition(barPosition_);
    loadingBackground_->addChild(progressBar_, kBarZ);
  }

  // Emptying the group first keeps an earlier screen's selectors from answering too, and
  // registering before the request means the answer finds its receiver.
  NDKHelper::RemoveSelectorsInGroup("AdSelectors");
  NDKHelper::AddSelector("AdSelectors", "returnFromAD", bridgeSelector(&loadAd::returnFromAD),
                         hostLayer_);
  SendMessageWithParams("requestAdMobInterstitial", AdRequests::loadADMobParams());

  const int useCase = StoredSettings::useCase.get();
  const int loadSeconds = StoredSettings::load.get();
  const int showSeconds = StoredSettings::show.get();
  if (useCase == 1 || useCase == 2) {
    runWithProgressBar(loadSeconds, showSeconds);
  } else {
    // 3 is the short sequence; any other value would leave the screen up for good.
    if (useCase != 3) bw::log("unknown loading case %d: short loading screen", useCase);
    runShortSequence();
  }
}

void loadAd::loadInterstitialStep() {
  NDKHelper::RemoveSelectorsInGroup("AdSelectors");
  NDKHelper::AddSelector("AdSelectors", "onCloseReturn", bridgeSelector(&loadAd::onCloseReturn),
                         hostLayer_);
  SendMessageWithParams("loadAdMobInterstitial", AdRequests::loadADMobParams());
}

// With loadSeconds 5 and showSeconds 3 the bar starts at 1 s, is full at 6 s and goes at 6.2 s,
// while the ad is loaded at 4 s. The ad's sequence runs on this node, so stopping the bar does not
// cancel it.
void loadAd::runWithProgressBar(int loadSeconds, int showSeconds) {
  auto* finish = bw::CallFunc::create([this] {
    StoredSettings::isOnLoading.set(false);
    showBannerUnlessCovered();
    bw::log("i am back form hell");
  });
  auto* remove = bw::CallFunc::create([this] { removeLoadingScreen(); });
  // Without a bar the background carries the same sequence, so the screen still goes after the
  // same time.
  bw::Node* barHolder = progressBar_ ? static_cast<bw::Node*>(progressBar_) : loadingBackground_;
  barHolder->runAction(bw::Sequence::create({
      bw::DelayTime::create(1.0f),
      progressBar_ ? bw::ProgressTo::create(static_cast<float>(loadSeconds), 100.0f)
                   : static_cast<bw::FiniteTimeAction*>(
                         bw::DelayTime::create(static_cast<float>(loadSeconds))),
      finish,
      bw::DelayTime::create(0.2f),
      remove,
  }));
  runAction(bw::Sequence::create({
      bw::DelayTime::create(static_cast<float>(showSeconds + 1)),
      bw::CallFunc::create([this] { loadInterstitialStep(); }),
  }));
}

void loadAd::runShortSequence() {
  runAction(bw::Sequence::create({
      bw::DelayTime::create(0.2f),
      bw::CallFunc::create([this] { loadInterstitialStep(); }),
      bw::DelayTime::create(0.2f),
      bw::CallFunc::create([this] {
        StoredSettings::isOnLoading.set(false);
        showBannerUnlessCovered();
        bw::log("i am back form another hell");
        removeLoadingScreen();
      }),
  }));
}

void loadAd::onEnter() {
  Animations::onEnter();
  if (loadingBackground_ && !loadingHold_.isHeld()) loadingHold_ = TouchOwner::hold(kLoadingHolder);
}

void loadAd::onExit() {
  loadingHold_.release();
  Animations::onExit();
}

void loadAd::returnFromAD(bw::Node*, void*) { bw::log("i am called returnFromAD"); }

void loadAd::onCloseReturn(bw::Node*, void*) {
  bw::log("i am called onCloseReturn");
  // Otherwise the bar's sequence could still run its finish and remove steps after the close.
  if (progressBar_) progressBar_->stopAllActions();
  if (!TouchOwner::isHeldBy(TouchOwner::kExitPanel)) setSceneScale(hostLayer_);
  StoredSettings::isOnLoading.set(false);
  removeLoadingScreen();
}

void loadAd::showBannerUnlessCovered() {
  // A quit panel that is in keeps the full screen; it brings the banner back as it goes.
  if (TouchOwner::isHeldBy(TouchOwner::kExitPanel)) return;
  SendMessageWithParams("showAd", nullptr);
  setSceneScale(hostLayer_);
}

void loadAd::removeLoadingScreen() {
  // A close and a timed sequence can both get here; the second call finds null pointers and just
  // releases the hold and enables the menu.
  if (loadingBackground_) {
    if (progressBar_) progressBar_->stopAllActions();
    dispatcher().removeEventListenersForTarget(loadingBackground_);
    loadingBackground_->removeFromParentAndCleanup(true);
  }
  loadingHold_.release();
  loadingBackground_ = nullptr;
  loadingStrip_ = nullptr;
  progressBar_ = nullptr;
  if (hostMenu_) hostMenu_->setEnabled(true);
}
