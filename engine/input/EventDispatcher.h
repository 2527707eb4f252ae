#pragma once

#include <vector>

#include "input/EventListener.h"
#include "input/Touch.h"

namespace bw {

class Node;

// Order: fixed priorities below 0 (lowest first), then scene-graph listeners with the node drawn
// on top first, then fixed priorities above 0. Listeners of nodes that are not running are
// skipped. A listener added or removed during a dispatch does not disturb that dispatch.
class EventDispatcher {
 public:
  ~EventDispatcher();
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);  // retains
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);  // not 0
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  size_t getListenerCount() const;
  // Off while a scene transition runs.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  void dispatchTouch(TouchPhase phase, Touch* touch);
  void dispatchKey(KeyCode code, bool pressed);
  void dispatchAcceleration(const Acceleration& acceleration);
  void setAccelerometerEnabled(bool on) { accelerometer_ = on; }
  bool isAccelerometerEnabled() const { return accelerometer_; }

 private:
  std::vector<EventListener*> ordered(EventListener::Type type) const;
  void purgeRemoved();

  std::vector<EventListener*> listeners_;
  unsigned nextOrder_ = 0;
  int dispatching_ = 0;
  bool enabled_ = true;
  bool accelerometer_ = false;
};

}  // namespace bw
