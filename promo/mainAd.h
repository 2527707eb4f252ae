#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "framework/TouchOwner.h"
#include "framework/loadAd.h"
#include "input/Touch.h"

namespace bw {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class HttpClient;
class HttpResponse;
class Layer;
class Menu;
class Node;
class Sprite;
class Texture;
class Timeline;
class Touch;
}  // namespace bw

class ExitPanel;

// The main menu's more-apps overlay (z 30): the privacy panel or another app's ad card as the
// promotion rules decide, a thumbnail cycling through four other apps (each a store link), the
// privacy button, and the main menu's own quit confirmation on the back key. Everything it shows
// comes from what the promotion downloader stored; its two requests only check that the rules
// server answers. Each panel holds the screen while it is in and as it goes out; meanwhile the
// overlay takes every touch and answers only on the panel's buttons.
class mainAd : public loadAd {
 public:
  static constexpr float kThumbnailCell = 150;

  static mainAd* createmainAd(bw::Menu* menu, bw::Layer* hostLayer);
  static mainAd* create(bw::Menu* menu, bw::Layer* hostLayer);
  mainAd();
  ~mainAd() override;
  using loadAd::init;
  bool init(bw::Menu* menu, bw::Layer* hostLayer);

  // The privacy panel comes in: no rules, or rules that cannot be used.
  void loadDefault();
  // The plain quit panel.
  void loadDefault2();
  void animateNewApps();
  void onHttpRequestCompleted(bw::HttpClient* client, bw::HttpResponse* response);
  void onHttpRequestCompleted2(bw::HttpClient* client, bw::HttpResponse* response);
  bool onTouchBegan(bw::Touch* touch, bw::Event* event);
  void onKeyReleased(bw::KeyCode code, bw::Event* event);
  // Its panels hold the screen only while it is on stage.
  void onExit() override;

  bool isReady() const { return ready_; }
  bool isExitOpen() const { return exitOpen_; }
  int getThumbnailFrame() const { return thumbnailFrame_; }
  bw::Node* getRoot() const { return root_; }
  bw::Sprite* getAdPanel() const { return ad_; }
  bw::Sprite* getThumbnail() const { return thumbnail_; }
  bw::Node* getPrivacyButton() const { return privacyButton_; }
  bw::Node* getPolicyPanel() const { return modal_; }
  ExitPanel* getExitPanel() const { return exitPanel_.get(); }

 private:
  // What the start rules' two switches ask for, read once with the rules: the panel that comes in
  // as the menu opens and, beside the ad card, whether the privacy button shows.
  struct Opening {
    enum class Panel { None, AdCard, Policy };
    static Opening fromSwitches(bool first, bool second);

    Panel panel = Panel::Policy;  // no rules read: the privacy panel
    bool privacyButtonBesideAd = false;
  };

  void findNodes();
  void bringPolicyIn(float afterSeconds);
  // Parses the stored start rules; false (logged) when they cannot be used.
  bool readStartRules();
  void showThumbnail(bw::Texture* sheet);
  void showThumbnailFrame();
  void closeAdPanel(const std::string& appId);
  void closePolicyPanel();
  void openExitPanel();
  // Takes the quit panel out; `appId` (if any) has its store page opened on the way.
  void closeExitPanel(const std::string& appId);
  void exitPanelTouched(bw::Vec2 point);
  // The menu answers again after `seconds`, when the hold goes.
  void reopenAfter(float seconds, TouchOwner::Hold hold);
  static TouchOwner::Hold goingOut(TouchOwner::Hold& panelHold, const char* holder);
  bool holdsTheScreen();
  void listenForKeys();
  bool privacyButtonShown() const;
  void setPrivacyButtonAfterPolicy();
  void playOverlay(const char* animation);

  bw::Menu* menu_ = nullptr;
  bw::Layer* hostLayer_ = nullptr;
  bool ready_ = false;
  Opening opening_;
  std::array<std::string, 4> thumbnailIds_;
  std::string adId_;
  int thumbnailFrame_ = 0;
  bool exitOpen_ = false;
  bool policyIn_ = false;
  bool firstBackClose_ = false;
  bool secondBackClose_ = true;
  bool adComplete_ = false;
  bool exitComplete_ = false;
  bool thumbnailComplete_ = false;
  bool onMain_ = false;

  bw::Node* root_ = nullptr;
  bw::RefPtr<bw::Timeline> timeline_;
  bw::Sprite* ad_ = nullptr;
  bw::Node* adClose_ = nullptr;
  bw::Sprite* thumbnail_ = nullptr;
  bw::Node* thumbnailChild_ = nullptr;
  bw::Node* privacyButton_ = nullptr;
  bw::Node* modal_ = nullptr;
  bw::Node* policyClose_ = nullptr;
  bw::Node* policyLink_ = nullptr;
  bw::Node* policyOk_ = nullptr;
  std::unique_ptr<ExitPanel> exitPanel_;
  TouchOwner::Hold policyHold_;
  TouchOwner::Hold adHold_;
  TouchOwner::Hold exitHold_;
  // The holds of panels on their way out.
  std::vector<std::weak_ptr<TouchOwner::Hold>> closing_;
  bw::RefPtr<bw::EventListenerTouchOneByOne> touchListener_;
  bw::RefPtr<bw::EventListenerKeyboard> keyListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
