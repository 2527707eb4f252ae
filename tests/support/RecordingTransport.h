#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "promo/BridgeTransport.h"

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

}  // namespace bw::test
