#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "base/System.h"
#include "input/EventDispatcher.h"
#include "promo/BridgeTransport.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace menus_test {

// The Java side as the menus see it: every text sent, with the stored "isOnMain" of that moment.
class RecordingJavaSide : public BridgeTransport {
 public:
  struct Sent {
    std::string text;
    bool onMain = false;
  };
  void send(const std::string& text) override {
    sent.push_back({text, bw::Settings::instance().getBool("isOnMain", false)});
  }
  // Index of the first text naming the method, or -1.
  long indexOf(const std::string& method) const {
    const std::string needle = "\"calling_method_name\":\"" + method + "\"";
    for (size_t i = 0; i < sent.size(); ++i) {
      if (sent[i].text.find(needle) != std::string::npos) return static_cast<long>(i);
    }
    return -1;
  }
  long count(const std::string& method) const {
    const std::string needle = "\"calling_method_name\":\"" + method + "\"";
    return std::count_if(sent.begin(), sent.end(),
                         [&](const Sent& s) { return s.text.find(needle) != std::string::npos; });
  }
  std::vector<Sent> sent;
};

// The layer of the scene the player is going to (the incoming one during a fade).
inline bw::Layer* targetLayer() {
  bw::Scene* scene = bw::Director::instance().getTargetScene();
  if (!scene) return nullptr;
  for (bw::Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<bw::Layer*>(child)) return layer;
  }
  return nullptr;
}

template <typename Screen>
bool goingTo() {
  return dynamic_cast<Screen*>(targetLayer()) != nullptr;
}

template <typename Screen>
Screen* targetScreen() {
  return dynamic_cast<Screen*>(targetLayer());
}

// The centre of a node's box in world (design) points: where a finger would touch it.
inline bw::Vec2 worldCentre(const bw::Node* node) {
  const bw::Rect box = node->getBoundingBox();
  const bw::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
  const bw::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(centre) : centre;
}

inline size_t effectCount(const std::string& file) {
  const auto& requests = bw::AudioEngine::instance().requests();
  return static_cast<size_t>(std::count_if(
      requests.begin(), requests.end(),
      [&](const bw::AudioRequest& r) { return r.kind == "effect" && r.file == file; }));
}

// Start values as every start writes them, sound on, and clean recorders.
class MenusFixture {
 public:
  MenusFixture() {
    bw::AudioEngine::instance().useDevice(false);
    bw::AudioEngine::instance().stopBackgroundMusic();
    bw::AudioEngine::instance().clearRequests();
    bw::System::instance().takeOpenedUrls();
    BridgeTransport::setCurrent(&javaSide);
    auto& settings = bw::Settings::instance();
    settings.setBool("soundState", true);
    settings.setBool("effectState", true);
    settings.setBool("touchState", true);
    settings.setBool("scaleY", false);
    settings.setInt("adData", 0);
    settings.setBool("bannerAllowed", false);
    logSink_ = bw::addLogSink([this](const std::string& line) { log.push_back(line); });
  }
  ~MenusFixture() {
    bw::removeLogSink(logSink_);
    BridgeTransport::setCurrent(nullptr);
  }
  MenusFixture(const MenusFixture&) = delete;
  MenusFixture& operator=(const MenusFixture&) = delete;

  size_t logged(const std::string& line) const {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }

  RecordingJavaSide javaSide;
  std::vector<std::string> log;

 private:
  int logSink_ = -1;
};

}  // namespace menus_test
