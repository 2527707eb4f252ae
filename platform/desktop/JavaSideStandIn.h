#pragma once

#include <memory>
#include <string>

#include "base/Geometry.h"
#include "promo/BridgeTransport.h"

namespace bw {
class Renderer;
}

// The app's Java side as the desktop plays it: it takes the messages the library sends and answers
// the way the Java side does, through the bridge's native entry, on a later frame. It draws a test
// banner strip and a test interstitial so a player or a screenshot sees where the ads would be.
//
// Config "ads": "test" answers, "off" (the default) answers nothing and draws nothing.
// Config "bannerHeight": the banner height in device pixels it reports (default 90).
// Config "headless": a shown interstitial closes by itself on the next frame.
// The three are read again with every message.
class JavaSideStandIn : public BridgeTransport {
 public:
  JavaSideStandIn();
  ~JavaSideStandIn() override;

  // Makes this the bridge's transport (and stops being it when destroyed).
  void install();

  void send(const std::string& jsonText) override;

  // Overlay hooks of the desktop runner: drawn over the game in design points; a tap answers true
  // when the stand-in took it (the interstitial card takes every tap; its close button closes it).
  void draw(bw::Renderer& renderer);
  bool tap(bw::Vec2 designPoint);

  bool answers() const { return answers_; }
  int bannerHeightPixels() const { return bannerHeight_; }
  bool isBannerShown() const;
  bool isInterstitialShown() const;
  // The close button of the test interstitial, in design points.
  static bw::Rect interstitialCloseButton();
  // The banner strip at the top of the design area, in design points.
  bw::Rect bannerStrip() const;

 private:
  struct State;
  void readConfig();
  void closeInterstitial();

  bool answers_ = true;
  bool headless_ = false;
  int bannerHeight_ = 90;
  // Shared with answers waiting in the main thread's queue, which check it is still there.
  std::shared_ptr<State> state_;
};
