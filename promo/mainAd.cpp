/*
 * Runs an overlay with an ad card, a privacy panel, an animated thumbnail of other apps and a quit
 * panel on the back key. init finds the layout's nodes and starts two independent server checks;
 * their answers decide between the content Promotion stored and the plain fallbacks. Touches and
 * back presses then go to whichever panel is up. Each panel takes a TouchOwner hold as it comes in
 * and hands it to a timer as it goes out, so the screen stays claimed until the motion is over.
 */
#include "promo/mainAd.h"

#include <functional>
#include <utility>

#include "action/Actions.h"
#include "base/Config.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/System.h"
#include "framework/NodeSpace.h"
#include "framework/SceneParts.h"
#include "framework/StoredSettings.h"
#include "framework/Timers.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "net/HttpClient.h"
#include "promo/ExitPanel.h"
#include "promo/NDKHelper.h"
#include "promo/OverlayParts.h"
#include "promo/Promotion.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"
#include "ui/Menu.h"

namespace {

constexpr const char* kLayout = "mainAd.csb";
constexpr const char* kStartRulesPath = "/veltrix_extra/universal/start_universal_landscape.txt";
constexpr const char* kExitRulesPath = "/veltrix_extra/universal/back_exit.xml";
constexpr const char* kPrivacyPath = "/PrivacyPolicy.php";
constexpr float kRootGlobalZ = 20;
// Until this time is over a touch is only claimed or passed on; it works no button.
constexpr float kReadySeconds = 2.0f;
constexpr float kPanelDelay = 0.1f;
constexpr float kReopenSeconds = 0.5f;
constexpr float kLinkReopenSeconds = 0.2f;
constexpr float kThumbnailSeconds = 0.7f;
// The frame number picks both the sheet's cell and the app id, so this must match the length of
// the id list.
constexpr int kThumbnailFrames = 4;
const bw::Vec2 kThumbnailChildAt{75.9f, 85.76f};
// Panels count as up once fully faded in.
constexpr int kShownOpacity = 250;

bw::EventDispatcher& dispatcher() { return bw::Director::instance().getEventDispatcher(); }

// The privacy page lives on the maker's server ("privacyHost", else the promotion server).
std::string privacyPageUrl() {
  auto& config = bw::Config::instance();
  std::string host = config.get("privacyHost", config.get("promoUrl"));
  while (!host.empty() && host.back() == '/') host.pop_back();
  // An empty host stays empty instead of becoming a bare path, so the link handler can tell that
  // there is no page to open.
  return host.empty() ? std::string() : host + kPrivacyPath;
}

}  // namespace

mainAd* mainAd::createmainAd(bw::Menu* menu, bw::Layer* hostLayer) {
  return create(menu, hostLayer);
}

mainAd* mainAd::create(bw::Menu* menu, bw::Layer* hostLayer) {
  return bw::createAutoreleased<mainAd>(menu, hostLayer);
}

mainAd::mainAd() = default;

// The flag is shared with both server checks started in init, whose answers may come after the
// overlay is gone. The key listener's callback uses `this`, so it must go too.
mainAd::~mainAd() {
  *alive_ = false;
  if (keyListener_) dispatcher().removeEventListener(keyListener_.get());
}

// The host layer is required, because the quit panel rescales it without a test; the menu may be
// null and is tested at each use.
bool mainAd::init(bw::Menu* menu, bw::Layer* hostLayer) {
  if (!bw::Layer::init() || !hostLayer) return false;
  menu_ = menu;
  hostLayer_ = hostLayer;
  onMain_ = StoredSettings::isOnMain.get();
  // Read once: a download that finishes later does not change what this overlay decides to show.
  exitComplete_ = StoredSettings::downloadExitImageComplete.get();
  adComplete_ = StoredSettings::downloadAdImageComplete.get();
  thumbnailComplete_ = StoredSettings::downloadThumbImageComplete.get();

  touchListener_ = OverlayParts::listenForTouches(
      this, [this](bw::Touch* touch) { return onTouchBegan(touch, nullptr); });

  Timers::after(this, kReadySeconds, [this] { ready_ = true; });

  // Must come before the checks and fallbacks below, which already work on the nodes found here.
  findNodes();
  // Opacity 0 matters beyond looks: touches and the back key take the card as up only above
  // kShownOpacity.
  if (!adComplete_ && ad_) {
    ad_->setVisible(false);
    ad_->setOpacity(0);
  }
  // The thumbnail shows only once it has a usable sheet and ids (the built-in picture links to
  // nothing).
  if (thumbnail_) {
    thumbnail_->setVisible(false);
    thumbnail_->setOpacity(0);
  }

  // With no rules stored an answer could add nothing, so the privacy panel comes in without a
  // request.
  if (StoredSettings::rulesMetaResponce.get() == StoredSettings::kNothingStored) {
    loadDefault();
  } else {
    OverlayParts::askRulesServer(kStartRulesPath, alive_,
                                 [this](bw::HttpClient* from, bw::HttpResponse* response) {
                                   onHttpRequestCompleted(from, response);
                                 });
  }

  firstBackClose_ = false;
  // The quit panel is prepared separately from the start rules; the two answers may come in either
  // order.
  if (!exitComplete_) {
    loadDefault2();
  } else {
    OverlayParts::askRulesServer(kExitRulesPath, alive_,
                                 [this](bw::HttpClient* from, bw::HttpResponse* response) {
                                   onHttpRequestCompleted2(from, response);
                                 });
  }
  return true;
}

void mainAd::onExit() {
  // Given back when the overlay leaves the stage, or its holds would go on claiming the screen for
  // a panel nobody can close.
  policyHold_.release();
  adHold_.release();
  exitHold_.release();
  loadAd::onExit();
}

// First "on", second "off": the ad card with the privacy button; both "off": the card alone;
// first "off", second "on": the privacy panel; both "on": nothing comes in.
mainAd::Opening mainAd::Opening::fromSwitches(bool first, bool second) {
  if (first && second) return {Panel::None, false};
  if (!first && second) return {Panel::Policy, false};
  // The second switch is off in both cases left, so the first alone decides about the privacy
  // button.
  return {Panel::AdCard, first};
}

void mainAd::findNodes() {
  root_ = bw::SceneFile::createNode(kLayout);
  // An empty node stands in for a missing layout, so the positioning and lookups below have a root
  // to work on.
  if (!root_) root_ = bw::Node::create();
  root_->setPosition(480, 320);
  root_->setAnchorPoint({0.5f, 0.5f});
  root_->setGlobalZOrder(kRootGlobalZ);
  addChild(root_, 0);
  timeline_ = SceneParts::runPausedTimeline(root_, kLayout);

  // These two get new textures and so must be sprites; a node of another type gives null, and the
  // code that uses it is skipped.
  ad_ = dynamic_cast<bw::Sprite*>(SceneParts::findPath(root_, {"ad"}));
  adClose_ = SceneParts::findPath(root_, {"ad", "cross"});
  thumbnail_ = dynamic_cast<bw::Sprite*>(SceneParts::findPath(root_, {"newImg"}));
  thumbnailChild_ = SceneParts::findPath(root_, {"newImg", "newAppImages"});
  privacyButton_ = SceneParts::findPath(root_, {"privacyBtn"});
  modal_ = SceneParts::findPath(root_, {"modal"});
  policyClose_ = SceneParts::findPath(root_, {"modal", "cross"});
  policyLink_ = SceneParts::findPath(root_, {"modal", "link"});
  policyOk_ = SceneParts::findPath(root_, {"modal", "btnOk"});
}

// Without a timeline nothing moves, but the callers' flags and holds still change as usual.
void mainAd::playOverlay(const char* animation) {
  if (timeline_) timeline_->play(animation, false);
}

void mainAd::reopenAfter(float seconds, TouchOwner::Hold hold) {
  // A list, because one panel's hold may still be running out when the next one starts to close.
  closing_.push_back(Timers::holdFor(this, seconds, std::move(hold)));
  Timers::after(this, seconds, [this] {
    if (menu_) menu_->setEnabled(true);
  });
}

bool mainAd::holdsTheScreen() {
  // Expired holds are dropped first; otherwise the list would never be empty again after the first
  // closing.
  std::erase_if(closing_, [](const auto& hold) { return !Timers::stillHeld(hold); });
  return policyHold_.isHeld() || adHold_.isHeld() || exitHold_.isHeld() || !closing_.empty();
}

bool mainAd::privacyButtonShown() const { return privacyButton_ && privacyButton_->isVisible(); }

void mainAd::setPrivacyButtonAfterPolicy() {
  // The button returns after the panel unless the rules asked for the privacy panel itself.
  if (privacyButton_) privacyButton_->setVisible(opening_.panel != Opening::Panel::Policy);
}

// The hold and the flags are set at once and only the motion waits, so no touch slips through to
// the menu in between. isAdShowing also keeps the thumbnail from answering taps.
void mainAd::bringPolicyIn(float afterSeconds) {
  if (privacyButton_) privacyButton_->setVisible(false);
  policyHold_ = TouchOwner::hold("privacy panel");
  setScaleY(1.0f);
  StoredSettings::isAdShowing.set(true);
  policyIn_ = true;
  Timers::after(this, afterSeconds, [this] { playOverlay("policyInComing"); });
}

void mainAd::loadDefault() { bringPolicyIn(kPanelDelay); }

// Works on the stored copy, not on the server's answer. It is all or nothing: with fewer than nine
// fields it returns before any member or setting has changed.
bool mainAd::readStartRules() {
  const std::string text = StoredSettings::rulesMetaResponce.get();
  if (text.empty() || text == StoredSettings::kNothingStored) return false;
  const Promotion::StartRules rules = Promotion::parseStartRules(text);
  if (rules.fieldsPresent < Promotion::StartRules::kFieldCount) {
    bw::log("more-apps overlay: the start rules hold %zu of %zu fields; using the privacy panel",
            rules.fieldsPresent, Promotion::StartRules::kFieldCount);
    return false;
  }
  opening_ = Opening::fromSwitches(rules.switch1(), rules.switch2());
  StoredSettings::useCase.set(rules.useCase());
  StoredSettings::load.set(rules.load());
  StoredSettings::show.set(rules.show());
  thumbnailIds_ = rules.thumbnailIds();
  adId_ = rules.adId();
  return true;
}

void mainAd::onHttpRequestCompleted(bw::HttpClient*, bw::HttpResponse* response) {
  if (!response || response->getResponseCode() != 200) {
    loadDefault();
    return;
  }
  // The answer's body is not read. The stored text may have been wiped by a failed ad download
  // since init, and then this fails.
  if (!readStartRules()) {
    if (thumbnail_) thumbnail_->setOpacity(0);
    loadDefault();
    return;
  }

  if (thumbnailComplete_ && thumbnail_) {
    bool idsUsable = true;
    // One missing id rules out the whole thumbnail, because every frame links to its own app.
    for (const std::string& id : thumbnailIds_) idsUsable = idsUsable && !id.empty();
    bw::Texture* sheet = OverlayParts::loadSheet(StoredSettings::newImagePath.get(), kThumbnailCell,
                                                 "more-apps thumbnail");
    if (!idsUsable) bw::log("more-apps thumbnail: the start rules lack four app ids; not shown");
    if (sheet && idsUsable) showThumbnail(sheet);
  }

  // The thumbnail is handled above this return, so it can show by itself when both switches are
  // on.
  if (opening_.panel == Opening::Panel::None) return;
  StoredSettings::isAdShowing.set(true);
  if (privacyButton_) privacyButton_->setVisible(opening_.privacyButtonBesideAd);

  bw::Texture* adPicture = nullptr;
  if (adComplete_ && ad_) {
    adPicture = OverlayParts::loadSheet(StoredSettings::adImagePath.get(), 0, "more-apps ad");
    // A tap on the card opens this id's store page, so a card without an id is not shown at all.
    if (adPicture && adId_.empty()) {
      bw::log("more-apps ad: the start rules name no usable app id; not shown");
      adPicture = nullptr;
    }
  }
  if (!adPicture) {
    // A panel is asked for but the ad cannot be shown: the privacy panel, as with no rules.
    loadDefault();
    return;
  }
  // The card keeps the size of the layout's own picture.
  const bw::Size card = ad_->getContentSize();
  ad_->setTexture(adPicture);
  OverlayParts::showFitted(ad_, ad_->getTextureRect(), card);
  ad_->setVisible(true);
  // Just one hold is taken, for the panel the timer will bring in, and it already covers the short
  // delay before the motion.
  const bool policyAskedFor = opening_.panel == Opening::Panel::Policy;
  if (policyAskedFor) {
    policyIn_ = true;
    policyHold_ = TouchOwner::hold("privacy panel");
  } else {
    adHold_ = TouchOwner::hold("ad card");
  }
  Timers::after(this, kPanelDelay, [this, policyAskedFor] {
    playOverlay(policyAskedFor ? "policyInComing" : "adIncoming");
  });
}

void mainAd::showThumbnail(bw::Texture* sheet) {
  thumbnail_->setTexture(sheet);
  OverlayParts::showFitted(thumbnail_, OverlayParts::sheetCell(sheet, 0, 1),
                           {kThumbnailCell, kThumbnailCell});
  thumbnailFrame_ = 0;
  thumbnail_->setVisible(true);
  thumbnail_->setOpacity(255);
  if (thumbnailChild_) {
    thumbnailChild_->setPosition(kThumbnailChildAt);
    thumbnailChild_->setVisible(true);
    thumbnailChild_->setOpacity(255);
  }
  animateNewApps();
}

// Runs on the layer itself. Each step waits 0.7 s and then moves on, so a full round takes 2.8 s,
// and after frame 3 comes (3 + 1) % 4 = 0.
void mainAd::animateNewApps() {
  runAction(bw::RepeatForever::create(bw::Sequence::create({
      bw::DelayTime::create(kThumbnailSeconds),
      bw::CallFunc::create([this] {
        thumbnailFrame_ = (thumbnailFrame_ + 1) % kThumbnailFrames;
        showThumbnailFrame();
      }),
  })));
}

void mainAd::showThumbnailFrame() {
  if (!thumbnail_) return;
  // Frames 0, 1, 2 and 3 are cells (0, 0), (1, 0), (0, 1) and (1, 1).
  OverlayParts::showFitted(
      thumbnail_,
      OverlayParts::sheetCell(thumbnail_->getTexture(), thumbnailFrame_ % 2, thumbnailFrame_ / 2),
      {kThumbnailCell, kThumbnailCell});
}

void mainAd::listenForKeys() {
  // A second listener would handle one press twice, opening the quit panel and closing it again.
  if (keyListener_) return;
  keyListener_ =
      OverlayParts::listenForBackKey([this] { onKeyReleased(bw::KeyCode::Back, nullptr); });
}

void mainAd::loadDefault2() {
  if (exitPanel_) return;  // one quit panel, never a second over it
  secondBackClose_ = false;
  exitOpen_ = false;
  listenForKeys();
  exitPanel_ = ExitPanel::createDefault(this);
}

// Until this check is answered, or loadDefault2 runs, no key listener exists, so the overlay
// ignores the back key.
void mainAd::onHttpRequestCompleted2(bw::HttpClient*, bw::HttpResponse* response) {
  if (exitPanel_) return;
  if (!response || response->getResponseCode() != 200 || !exitComplete_) {
    loadDefault2();
    return;
  }
  // Text and path are read from the store now, not at init. Null means they cannot be used, and
  // the plain panel takes over.
  exitPanel_ = ExitPanel::createWithPictures(this, StoredSettings::rulesExitMetaResponce.get(),
                                             StoredSettings::exitImagePath.get());
  if (!exitPanel_) {
    loadDefault2();
    return;
  }
  exitOpen_ = false;
  listenForKeys();
}

// The hold a panel had (or a fresh one): the screen stays held while the panel goes out.
TouchOwner::Hold mainAd::goingOut(TouchOwner::Hold& panelHold, const char* holder) {
  // Moving the hold, rather than releasing it and taking another, leaves no moment in which the
  // screen is free.
  return panelHold.isHeld() ? std::move(panelHold) : TouchOwner::hold(holder);
}

void mainAd::closeAdPanel(const std::string& appId) {
  closing_.push_back(Timers::holdFor(this, kReopenSeconds, goingOut(adHold_, "ad card")));
  playOverlay("adOutGoing");
  // The id is captured by value, since the caller's string may be a temporary that is gone when
  // the timer fires. The store page opens only after the card has left.
  Timers::after(this, kReopenSeconds, [this, appId] {
    exitOpen_ = false;
    if (!appId.empty()) OverlayParts::openStorePage(appId);
    StoredSettings::isAdShowing.set(false);
    if (menu_) menu_->setEnabled(true);
  });
}

void mainAd::closePolicyPanel() {
  closing_.push_back(Timers::holdFor(this, kReopenSeconds, goingOut(policyHold_, "privacy panel")));
  setPrivacyButtonAfterPolicy();
  if (policyLink_) policyLink_->setVisible(false);
  // Only a panel that is in goes out (a back press may come when it has gone already).
  if (policyIn_) playOverlay("policyOutGoing");
  policyIn_ = false;
  // isAdShowing stays set during the motion, so a tap on the thumbnail does nothing until the
  // panel is out.
  Timers::after(this, kReopenSeconds, [this] {
    StoredSettings::isAdShowing.set(false);
    if (menu_) menu_->setEnabled(true);
  });
}

// Needs exitPanel_, which onKeyReleased has tested. The menu disabled here is enabled again by the
// timer that closeExitPanel starts.
void mainAd::openExitPanel() {
  if (exitPanel_->hasPictures()) exitPanel_->showRow(bw::randomInt() % 2);
  exitOpen_ = true;
  SendMessageWithParams("hideAd", nullptr);
  hostLayer_->setScaleY(1.0f);
  exitHold_ = TouchOwner::hold(TouchOwner::kExitPanel);
  exitPanel_->slideIn();
  if (menu_) menu_->setEnabled(false);
}

void mainAd::closeExitPanel(const std::string& appId) {
  exitOpen_ = false;
  const bool loading = StoredSettings::isOnLoading.get();
  if (onMain_ || loading) {
    SendMessageWithParams("hideAd", nullptr);
    hostLayer_->setScaleY(1.0f);
  }
  // Opened at once, unlike the ad card's page, which waits for the motion to end.
  if (!appId.empty()) OverlayParts::openStorePage(appId);
  reopenAfter(kReopenSeconds, goingOut(exitHold_, TouchOwner::kExitPanel));
  exitPanel_->slideOut();
}

void mainAd::exitPanelTouched(bw::Vec2 point) {
  if (!exitPanel_ || !exitOpen_) return;
  const ExitPanel::Button button = exitPanel_->buttonAt(point);
  switch (button) {
    case ExitPanel::Button::Stay:
      closeExitPanel("");
      break;
    case ExitPanel::Button::Rate:
      closeExitPanel(OverlayParts::kOwnAppId);
      break;
    case ExitPanel::Button::Picture0:
    case ExitPanel::Button::Picture1:
      // An empty id simply closes the panel without opening a page.
      closeExitPanel(exitPanel_->appIdOf(button));
      break;
    case ExitPanel::Button::Quit:
      OverlayParts::quitGame();
      break;
    case ExitPanel::Button::None:
      break;
  }
}

bool mainAd::onTouchBegan(bw::Touch* touch, bw::Event*) {
  // Claimed while a panel of the overlay holds the screen (and when a tap brings one in): the
  // main menu underneath sees nothing of it.
  if (!ready_) return holdsTheScreen();
  const bw::Vec2 p = touch->getLocation();
  const bool adUp = ad_ && ad_->getOpacity() > kShownOpacity;
  // The cross belongs to the card and is tested first; otherwise a tap on it could count as a tap
  // on the card and open the store.
  if (adUp && NodeSpace::hitsShown(adClose_, p)) {
    closeAdPanel("");
    // Asked after closing: the hold now sits in closing_, so the tap that closed the card is still
    // claimed.
    return holdsTheScreen();
  }
  if (adUp && NodeSpace::hitsShown(ad_, p)) {
    closeAdPanel(adId_);
    return holdsTheScreen();
  }
  // An open quit panel takes the tap even where it hits no button, so nothing below it reacts.
  if (exitOpen_) {
    exitPanelTouched(p);
    return holdsTheScreen();
  }
  if (NodeSpace::hitsShown(thumbnail_, p) && !StoredSettings::isAdShowing.get()) {
    // The index runs from 0 to 3, and the thumbnail was shown only when all four ids were usable.
    OverlayParts::openStorePage(thumbnailIds_[thumbnailFrame_]);
    reopenAfter(kReopenSeconds, TouchOwner::hold("store link"));
    return holdsTheScreen();
  }
  if (NodeSpace::hitsShown(privacyButton_, p)) {
    policyHold_ = TouchOwner::hold("privacy panel");
    // Hiding the button also makes the panel work: its cross, OK and link below answer only while
    // the button is hidden.
    privacyButton_->setVisible(false);
    if (policyLink_) policyLink_->setVisible(true);
    playOverlay("policyInComing");
    policyIn_ = true;
    StoredSettings::isAdShowing.set(true);
    return holdsTheScreen();
  }
  if (!privacyButtonShown() &&
      (NodeSpace::hitsShown(policyClose_, p) || NodeSpace::hitsShown(policyOk_, p))) {
    closePolicyPanel();
    return holdsTheScreen();
  }
  if (!privacyButtonShown() && NodeSpace::hitsShown(policyLink_, p)) {
    policyLink_->setVisible(false);
    // The link frees the screen after 0.2 s instead of 0.5 s, and isAdShowing is cleared at once.
    reopenAfter(kLinkReopenSeconds, goingOut(policyHold_, "privacy panel"));
    const std::string page = privacyPageUrl();
    if (page.empty()) {
      bw::log("privacy page: no server address is set; not opened");
    } else {
      bw::System::instance().openURL(page);
    }
    playOverlay("policyOutGoing");
    policyIn_ = false;
    StoredSettings::isAdShowing.set(false);
    setPrivacyButtonAfterPolicy();
    return holdsTheScreen();
  }
  exitPanelTouched(p);
  return holdsTheScreen();
}

void mainAd::onKeyReleased(bw::KeyCode code, bw::Event*) {
  if (!OverlayParts::isBackKey(code)) return;
  // One press does one thing: it closes the ad card if that is up, else the privacy panel, else it
  // turns to the quit panel.
  if (ad_ && ad_->getOpacity() > kShownOpacity && (adComplete_ || thumbnailComplete_)) {
    closeAdPanel("");
    return;
  }
  // With neither picture downloaded and the privacy button hidden, the first press closes the
  // privacy panel. That normally brings the button back, so the next press gets past this block to
  // the quit panel.
  if (!privacyButtonShown() && !adComplete_ && !thumbnailComplete_) {
    if (!firstBackClose_) {
      firstBackClose_ = true;
      closePolicyPanel();
      return;
    }
    if (secondBackClose_) {
      secondBackClose_ = false;
      closePolicyPanel();
      return;
    }
  }
  // A press while the panel is still sliding in is dropped, so it cannot turn back half way.
  if (!exitPanel_ || exitPanel_->isSlidingIn()) return;
  if (exitOpen_) {
    closeExitPanel("");
  } else {
    openExitPanel();
  }
}
