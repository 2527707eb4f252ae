#include "framework/Road.h"

#include <map>
#include <utility>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "framework/StoredSettings.h"
#include "framework/Timers.h"
#include "framework/TouchOwner.h"
#include "input/EventDispatcher.h"
#include "particle/ParticleSystem.h"
#include "promo/NDKHelper.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

namespace Road {

namespace {

struct Place {
  std::function<bw::Scene*()> build;
  float fadeSeconds = kFadeSeconds;
};

struct Map {
  std::map<Destination, Place> places;
  std::function<bw::Scene*(int)> levels;
  int levelCount = 0;
};

Map& roads() {
  static Map instance;
  return instance;
}

const char* nameOf(Destination to) {
  switch (to) {
    case Destination::Splash:
      return "the splash";
    case Destination::MainMenu:
      return "the main menu";
    case Destination::LevelMap:
      return "the level map";
    case Destination::Level:
      return "a level";
    case Destination::Photo:
      return "the photo";
  }
  return "nowhere";
}

bool inside(const bw::Node* node, const bw::Node* root) {
  for (; node; node = node->getParent()) {
    if (node == root) return true;
  }
  return false;
}

// Every action and timer of the scene stops: nothing it had due runs on the way out. Particles
// go on fading with the picture, as a still scene would show them.
void stopScene(bw::Node* node) {
  node->stopAllActions();
  if (!dynamic_cast<bw::ParticleSystem*>(node)) node->unscheduleAllCallbacks();
  const std::vector<bw::Node*> children = node->getChildren();
  for (bw::Node* child : children) stopScene(child);
}

bw::Node* sceneOf(bw::Node* node) {
  while (node && node->getParent()) node = node->getParent();
  return node;
}

// The bridge keeps each entry's target alive; entries of the leaving scene would keep it (its
// nodes and textures) alive until the next scene replaces them.
void dropBridgeEntriesOf(const bw::Node* scene) {
  const auto& entries = NDKHelper::selectors();
  for (size_t i = entries.size(); i-- > 0;) {
    if (inside(entries[i].getTarget(), scene)) NDKHelper::RemoveAtIndex(i);
  }
}

bw::Scene* build(Destination to, int levelIndex) {
  Map& map = roads();
  if (to == Destination::Level) {
    if (!map.levels || levelIndex < 0 || levelIndex >= map.levelCount) return nullptr;
    return map.levels(levelIndex);
  }
  const auto found = map.places.find(to);
  return found == map.places.end() || !found->second.build ? nullptr : found->second.build();
}

float fadeOf(Destination to) {
  const auto found = roads().places.find(to);
  return found == roads().places.end() ? kFadeSeconds : found->second.fadeSeconds;
}

bool canBuild(Destination to, int levelIndex) {
  const Map& map = roads();
  if (to == Destination::Level) {
    return map.levels && levelIndex >= 0 && levelIndex < map.levelCount;
  }
  const auto found = map.places.find(to);
  return found != map.places.end() && found->second.build;
}

void leave(bw::Node* from, Destination to, int levelIndex, const char* click) {
  if (!canBuild(to, levelIndex)) {
    bw::log("the road: no way to %s (%d); the scene stays", nameOf(to), levelIndex);
    return;
  }
  auto& director = bw::Director::instance();
  // First the hold: a touch under way is let go while the scene can still answer it.
  TouchOwner::Hold fadeHold = TouchOwner::hold("scene change");
  bw::Node* leaving = from ? sceneOf(from) : director.getRunningScene();
  if (leaving) stopScene(leaving);
  auto& audio = bw::AudioEngine::instance();
  audio.stopAllEffects();
  if (click && StoredSettings::effectState.get()) audio.playEffect(click);
  director.getEventDispatcher().removeAllEventListeners();
  if (leaving) dropBridgeEntriesOf(leaving);

  bw::Scene* next = build(to, levelIndex);
  if (!next) {
    bw::log("the road: %s could not be built", nameOf(to));
    return;
  }
  const float fade = fadeOf(to);
  director.replaceScene(bw::TransitionFade::create(fade, next));
  // The new scene keeps the hold through the fade (its timer runs once the fade has begun); the
  // hold goes with the scene if the scene goes first.
  Timers::holdFor(next, fade, std::move(fadeHold));
}

}  // namespace

void registerDestination(Destination to, std::function<bw::Scene*()> build, float fadeSeconds) {
  roads().places[to] = {std::move(build), fadeSeconds};
}

void registerLevels(int count, std::function<bw::Scene*(int)> build) {
  roads().levelCount = count;
  roads().levels = std::move(build);
}

int levelCount() { return roads().levelCount; }

void go(bw::Node* from, Destination to, const char* click) { leave(from, to, 0, click); }

void goToLevel(bw::Node* from, int levelIndex, const char* click) {
  leave(from, Destination::Level, levelIndex, click);
}

void start(Destination to) {
  bw::Scene* first = build(to, 0);
  if (!first) {
    bw::log("the road: %s could not be built", nameOf(to));
    return;
  }
  bw::Director::instance().runWithScene(first);
}

}  // namespace Road
