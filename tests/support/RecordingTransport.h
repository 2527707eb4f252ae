#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/MainThreadQueue.h"
#include "promo/BridgeTransport.h"
#include "promo/NDKHelper.h"

namespace bw::test {

// Keeps every text the game sends to the Java side, in order.
class SentTexts : public BridgeTransport {
 public:
  void send(const std::string& text) override { texts.push_back(text); }
  bool has(const std::string& text) const {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  std::vector<std::string> texts;
};

// Keeps every text too, and closes each interstitial on the next frame, as the phone's Java side
// does when the player closes the ad at once (and as the desktop's headless stand-in does).
class InterstitialClosingSide : public SentTexts {
 public:
  void send(const std::string& text) override {
    SentTexts::send(text);
    if (text.find("\"loadAdMobInterstitial\"") == std::string::npos) return;
    bw::MainThreadQueue::instance().post(
        [] { NDKHelper::HandleNativeText(R"({"calling_method_name":"onCloseReturn"})"); });
  }
};

}  // namespace bw::test
