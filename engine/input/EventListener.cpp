/*
 * Creates the three concrete listener kinds on the heap and autoreleases them, so callers that
 * register one need not release it themselves.
 */
#include "input/EventListener.h"

#include <utility>

namespace bw {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* listener = new EventListenerTouchOneByOne();
  listener->autorelease();
  return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* listener = new EventListenerKeyboard();
  listener->autorelease();
  return listener;
}

EventListenerAcceleration* EventListenerAcceleration::create(
    std::function<void(Acceleration*, Event*)> callback) {
  auto* listener = new EventListenerAcceleration();
  // An empty callback is accepted; the dispatcher tests it before calling.
  listener->onAcceleration = std::move(callback);
  listener->autorelease();
  return listener;
}

}  // namespace bw
