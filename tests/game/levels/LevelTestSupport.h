#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "framework/SearchPaths.h"
#include "promo/BridgeTransport.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"
#include "support/RecordingTransport.h"
#include "support/TestEnv.h"

namespace levels_test {

// The game's asset folders in the order the app adds them at start-up, then the test fixtures.
inline void addGameSearchPaths() {
  bw::Files& files = bw::Files::instance();
  files.clearSearchPaths();
  for (const char* folder : kGameSearchPaths) {
    files.addSearchPath(folder);
  }
  files.addSearchPath(bw::test::fixturesDir());
}

// The values every start of the app writes that the levels rely on: sounds on, the gate open,
// the loading screen's defaults and no banner.
inline void writeStartValues() {
  bw::Settings& settings = bw::Settings::instance();
  settings.setBool("soundState", true);
  settings.setBool("effectState", true);
  settings.setBool("touchState", true);
  settings.setInt("useCase", 2);
  settings.setInt("load", 5);
  settings.setInt("show", 1);
  settings.setBool("scaleY", false);
  settings.setBool("bannerAllowed", false);
  settings.setInt("adData", 0);
}

using bw::test::SentTexts;

// The layer of the scene the player sees (after a transition, the new one), or null.
inline bw::Layer* runningLayer() {
  bw::Scene* scene = bw::Director::instance().getRunningScene();
  if (!scene) return nullptr;
  for (bw::Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<bw::Layer*>(child)) return layer;
  }
  return nullptr;
}

template <typename Screen>
bool isRunning() {
  bw::Layer* layer = runningLayer();
  return layer && typeid(*layer) == typeid(Screen);
}

// A node found by name anywhere below the root, then child by child.
inline bw::Node* nodeAt(bw::Node* root, std::initializer_list<const char*> path) {
  bw::Node* node = root;
  bool first = true;
  for (const char* name : path) {
    if (!node) return nullptr;
    node = first ? node->findDescendantByName(name) : node->getChildByName(name);
    first = false;
  }
  return node;
}

// The node's children of one class, in drawing order (the level's star burst and board).
template <typename T>
std::vector<T*> childrenOf(bw::Node* parent) {
  std::vector<T*> found;
  for (bw::Node* child : parent->getChildren()) {
    if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
  }
  return found;
}

// The centre of a node's box on the screen.
inline bw::Vec2 screenCentre(bw::Node* node) {
  const bw::Rect box = node->getBoundingBox();
  const bw::Vec2 centre{box.midX(), box.midY()};
  return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
}

// A node's box on the screen.
inline bw::Rect screenBox(bw::Node* node) {
  const bw::Rect box = node->getBoundingBox();
  return node->getParent() ? node->getParent()->getNodeToWorldTransform().applyToRect(box) : box;
}

// The two nodes' boxes overlap on the screen.
inline bool boxesMeet(bw::Node* a, bw::Node* b) {
  return screenBox(a).intersectsRect(screenBox(b));
}

// Points that went through the view's pixels and back differ in the last bits.
inline ::testing::AssertionResult near(bw::Vec2 a, bw::Vec2 b, float tolerance = 0.01f) {
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// Effects asked for since the last clearRequests().
inline int timesPlayed(const std::string& file) {
  const auto& requests = bw::AudioEngine::instance().requests();
  return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) {
    return r.kind == "effect" && r.file == file;
  }));
}

// Strokes back and forth across a point, one move a frame, with the finger already down.
inline void strokeAcross(bw::test::HeadlessDirector& director, bw::Vec2 centre, int moves,
                         float reach = 12.0f) {
  for (int i = 0; i < moves; ++i) {
    director.touchMove(0, {centre.x + (i % 2 ? reach : -reach), centre.y});
    director.frames(1);
  }
}

// A headless stage with the game's assets, silent sound that records every request, the start
// values and a recording Java side.
class LevelStage : public ::testing::Test {
 protected:
  void SetUp() override {
    addGameSearchPaths();
    writeStartValues();
    bw::AudioEngine::instance().useDevice(false);
    bw::AudioEngine::instance().stopAllEffects();
    bw::AudioEngine::instance().clearRequests();
    BridgeTransport::setCurrent(&sent_);
  }
  void TearDown() override { BridgeTransport::setCurrent(nullptr); }

  // Runs the scene and answers its level, one frame in.
  template <typename Level>
  Level* run(bw::Scene* scene) {
    bw::Director::instance().runWithScene(scene);
    director_.frames(1);
    return dynamic_cast<Level*>(runningLayer());
  }

  bw::test::HeadlessDirector director_;
  // The loading screen holds a level until the interstitial closes: at once here.
  bw::test::InterstitialClosingSide sent_;
};

}  // namespace levels_test
