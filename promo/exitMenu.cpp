#include "promo/exitMenu.h"

#include "base/Random.h"
#include "framework/SceneFactory.h"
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
#include "ui/Menu.h"

namespace {

constexpr float kClosedSeconds = 3.0f;
constexpr float kReopenSeconds = 0.5f;
constexpr const char* kExitRulesPath = "/veltrix_extra/universal/back_exit.xml";

bw::EventDispatcher& dispatcher() { return bw::Director::instance().getEventDispatcher(); }

}  // namespace

exitMenu* exitMenu::createExitMenu(bw::Menu* hostMenu, bw::Layer* hostLayer) {
  return create(hostMenu, hostLayer);
}

exitMenu* exitMenu::create(bw::Menu* hostMenu, bw::Layer* hostLayer) {
  return bw::createAutoreleased<exitMenu>(hostMenu, hostLayer);
}

exitMenu::exitMenu() = default;

exitMenu::~exitMenu() {
  *alive_ = false;
  if (keyListener_) dispatcher().removeEventListener(keyListener_.get());
}

bool exitMenu::init(bw::Menu* hostMenu, bw::Layer* hostLayer) {
  if (!bw::Layer::init() || !hostLayer) return false;
  hostMenu_ = hostMenu;
  hostLayer_ = hostLayer;
  onMain_ = StoredSettings::isOnMain.get();
  loading_ = StoredSettings::isOnLoading.get();
  picturesReady_ = StoredSettings::downloadExitImageComplete.get();

  touchListener_ = OverlayParts::listenForTouches(
      this, [this](bw::Touch* touch) { return onTouchBegan(touch, nullptr); });

  Promotion::instance()->callForLinks();

  SendMessageWithParams("showAd", nullptr);
  setSceneScale(hostLayer_);
  if (onMain_ || loading_) {
    SendMessageWithParams("hideAd", nullptr);
    hostLayer_->setScaleY(1.0f);
  }

  busy_ = true;
  // The hold itself comes with the stage (onEnter), as does this timer.
  Timers::after(this, kClosedSeconds, [this] {
    busy_ = false;
    firstSecondsOver_ = true;
    firstSeconds_.release();
  });

  if (!picturesReady_) {
    loadDefault();
    return true;
  }
  // The back key works while the check waits: it brings in the plain panel at once.
  listenForKeys();
  OverlayParts::askRulesServer(
      kExitRulesPath, alive_,
      [this](bw::HttpClient* from, bw::HttpResponse* response) { onRulesChecked(from, response); });
  return true;
}

void exitMenu::onEnter() {
  loadAd::onEnter();
  if (!firstSecondsOver_ && !firstSeconds_.isHeld()) {
    firstSeconds_ = TouchOwner::hold("exit overlay's first seconds");
  }
}

void exitMenu::onExit() {
  firstSeconds_.release();
  panelHold_.release();
  loadAd::onExit();
}

void exitMenu::listenForKeys() {
  if (keyListener_) return;
  keyListener_ =
      OverlayParts::listenForBackKey([this] { onKeyReleased(bw::KeyCode::Back, nullptr); });
}

void exitMenu::loadDefault() {
  if (panel_) return;  // one panel: a late answer never lays a second one over it
  busy_ = false;
  panelIn_ = false;
  listenForKeys();
  panel_ = ExitPanel::createDefault(this);
}

void exitMenu::onRulesChecked(bw::HttpClient*, bw::HttpResponse* response) {
  if (panel_) return;
  if (!response || response->getResponseCode() != 200 || !picturesReady_) {
    loadDefault();
    return;
  }
  // The answer only says the server is there; the panel shows what the downloader stored.
  panel_ = ExitPanel::createWithPictures(this, StoredSettings::rulesExitMetaResponce.get(),
                                         StoredSettings::exitImagePath.get());
  if (!panel_) {
    loadDefault();
    return;
  }
  busy_ = false;
  panel_->showRow(bw::randomInt() % 2);
  panelIn_ = false;
  listenForKeys();
}

void exitMenu::onKeyReleased(bw::KeyCode code, bw::Event*) {
  if (!OverlayParts::isBackKey(code)) return;
  if (!panel_) loadDefault();  // the rules check has not answered yet
  if (!panel_) return;
  // A press while the panel is still coming in would only make it turn back half way.
  if (panel_->isSlidingIn()) return;
  if (panelIn_) {
    closePanel("");
  } else {
    bringPanelIn();
  }
}

void exitMenu::bringPanelIn() {
  if (panel_->hasPictures()) panel_->showRow(bw::randomInt() % 2);
  panelIn_ = true;
  SendMessageWithParams("hideAd", nullptr);
  hostLayer_->setScaleY(1.0f);
  panelHold_ = TouchOwner::hold(TouchOwner::kExitPanel);
  panel_->slideIn();
  if (hostMenu_) hostMenu_->setEnabled(false);
}

void exitMenu::closePanel(const std::string& appId) {
  panelIn_ = false;
  loading_ = StoredSettings::isOnLoading.get();
  SendMessageWithParams("showAd", nullptr);
  setSceneScale(hostLayer_);
  if (onMain_ || loading_) {
    SendMessageWithParams("hideAd", nullptr);
    hostLayer_->setScaleY(1.0f);
  }
  if (!appId.empty()) OverlayParts::openStorePage(appId);
  // The scene answers again once the panel is on its way; this timer frees only this panel's hold.
  closing_ = Timers::holdFor(this, kReopenSeconds, std::move(panelHold_));
  panel_->slideOut();
  if (hostMenu_) hostMenu_->setEnabled(true);
}

bool exitMenu::holdsTheScreen() const {
  return firstSeconds_.isHeld() || panelHold_.isHeld() || Timers::stillHeld(closing_);
}

bool exitMenu::onTouchBegan(bw::Touch* touch, bw::Event*) {
  // Claimed while this overlay holds the screen: the host sees nothing of it.
  const bool claimed = holdsTheScreen();
  if (busy_ || !panel_ || !panelIn_) return claimed;
  const ExitPanel::Button button = panel_->buttonAt(touch->getLocation());
  switch (button) {
    case ExitPanel::Button::Stay:
      closePanel("");
      break;
    case ExitPanel::Button::Rate:
      closePanel(OverlayParts::kOwnAppId);
      break;
    case ExitPanel::Button::Picture0:
    case ExitPanel::Button::Picture1:
      closePanel(panel_->appIdOf(button));
      break;
    case ExitPanel::Button::Quit:
      OverlayParts::quitGame();
      break;
    case ExitPanel::Button::None:
      break;
  }
  return claimed;
}
