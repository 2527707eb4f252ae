#pragma once

#include <memory>
#include <string>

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
class Touch;
}  // namespace bw

class ExitPanel;

// The back key's quit confirmation over the level map and every level (z 100). Out of sight until
// the back key brings its panel in: quit, stay and, once the promotion pictures are downloaded, the
// rate button and two other apps' pictures. Building it holds the screen for 3 s, starts the
// promotion downloader and shows the banner (or keeps it hidden over a loading screen). While it
// holds the screen (its first 3 s, the panel in, and 0.5 s after the panel goes) it takes every
// touch and answers only on the panel's buttons.
class exitMenu : public loadAd {
 public:
  // The host menu (or none) is disabled while the panel is in; the host layer is squeezed for the
  // banner and set back to full height while the panel is in.
  static exitMenu* createExitMenu(bw::Menu* hostMenu, bw::Layer* hostLayer);
  static exitMenu* create(bw::Menu* hostMenu, bw::Layer* hostLayer);
  exitMenu();
  ~exitMenu() override;
  using loadAd::init;
  bool init(bw::Menu* hostMenu, bw::Layer* hostLayer);

  // The plain panel: question, quit and stay.
  void loadDefault();
  // The rules server answered the check: the panel with pictures, or the plain one.
  void onRulesChecked(bw::HttpClient* client, bw::HttpResponse* response);
  void onKeyReleased(bw::KeyCode code, bw::Event* event);
  bool onTouchBegan(bw::Touch* touch, bw::Event* event);
  // Its holds last only while it is on stage.
  void onEnter() override;
  void onExit() override;

  bool isBusy() const { return busy_; }
  bool isPanelIn() const { return panelIn_; }
  ExitPanel* getPanel() const { return panel_.get(); }

 private:
  void listenForKeys();
  void bringPanelIn();
  // Takes the panel out; `appId` (if any) has its store page opened on the way.
  void closePanel(const std::string& appId);
  bool holdsTheScreen() const;

  bw::Menu* hostMenu_ = nullptr;
  bw::Layer* hostLayer_ = nullptr;
  bool onMain_ = false;
  bool loading_ = false;
  bool picturesReady_ = false;
  bool busy_ = true;
  bool panelIn_ = false;
  std::unique_ptr<ExitPanel> panel_;
  bool firstSecondsOver_ = false;
  TouchOwner::Hold firstSeconds_;
  TouchOwner::Hold panelHold_;
  std::weak_ptr<TouchOwner::Hold> closing_;
  bw::RefPtr<bw::EventListenerTouchOneByOne> touchListener_;
  bw::RefPtr<bw::EventListenerKeyboard> keyListener_;
  // The rules check's answer arrives later; it finds out through this whether the overlay is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
