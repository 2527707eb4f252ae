/*
 * Builds a touch listener whose handlers share one claim: the touch taken at touch-down and the
 * point where it came down. Moves and the lift are passed on only while that claim stands, and a
 * hold taken through `TouchOwner` ends it early by way of the watcher. The claim lives as long as
 * the handlers that share it.
 */
#include "framework/SceneTouches.h"

#include <memory>
#include <optional>
#include <utility>

#include "framework/TouchOwner.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "scene/Director.h"

namespace SceneTouches {

namespace {

// Lives in the listener's handlers, so it goes with the listener.
struct Claim {
  SceneTouches::Handlers handlers;
  // Not owning: the listener's handlers keep the claim alive, and an owning pointer back would
  // keep both alive for good.
  bw::EventListenerTouchOneByOne* listener = nullptr;
  std::optional<int> touchId;
  bw::Vec2 downPoint;
  std::optional<TouchOwner::Watcher> watcher;

  void letGo() {
    if (!touchId) return;
    listener->claimedTouches().erase(*touchId);
    // Cleared before the handler runs, so a hold taken inside `letGo` finds no touch and does not
    // call it again.
    touchId.reset();
    if (handlers.letGo) handlers.letGo(downPoint);
  }
  bool owns(const bw::Touch* touch) const { return touchId && *touchId == touch->getId(); }
};

}  // namespace

bw::EventListenerTouchOneByOne* listen(bw::Node* screen, Handlers handlers) {
  auto* listener = bw::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  auto claim = std::make_shared<Claim>();
  claim->handlers = std::move(handlers);
  claim->listener = listener;
  // The watcher only ever sees the claim through a weak reference: the claim owns the watcher.
  claim->watcher.emplace([weak = std::weak_ptr<Claim>(claim)] {
    if (auto held = weak.lock()) held->letGo();
  });
  listener->onTouchBegan = [claim](bw::Touch* touch, bw::Event*) {
    if (!TouchOwner::isFree() || !claim->handlers.began) return false;
    if (!claim->handlers.began(touch)) return false;
    claim->touchId = touch->getId();
    claim->downPoint = touch->getLocation();
    return true;
  };
  listener->onTouchMoved = [claim](bw::Touch* touch, bw::Event*) {
    if (claim->owns(touch) && claim->handlers.moved) claim->handlers.moved(touch);
  };
  auto ended = [claim](bw::Touch* touch, bw::Event*) {
    if (!claim->owns(touch)) return;
    // Cleared first, so a hold taken inside `ended` (a scene change, say) does not also call
    // `letGo` for this touch.
    claim->touchId.reset();
    if (claim->handlers.ended) claim->handlers.ended(touch);
  };
  listener->onTouchEnded = ended;
  listener->onTouchCancelled = ended;
  bw::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                       screen);
  return listener;
}

}  // namespace SceneTouches
