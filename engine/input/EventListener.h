#pragma once

#include <functional>
#include <set>

#include "base/Ref.h"
#include "input/Touch.h"

namespace bw {

class Node;

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard, Acceleration, PhysicsContact };
  Type getType() const { return type_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // Set by the dispatcher.
  Node* getSceneGraphNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }
  bool isRegistered() const { return registered_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  bool registered_ = false;
  unsigned order_ = 0;
};

// Touch-down answers whether the listener claims the touch; moves, the lift and a cancel of a
// claimed touch reach only the listener that claimed it. A swallowing listener that claims keeps
// the listeners below from seeing the touch.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  std::set<int>& claimedTouches() { return claimed_; }

 private:
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool swallow_ = false;
  std::set<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventListenerAcceleration : public EventListener {
 public:
  static EventListenerAcceleration* create(std::function<void(Acceleration*, Event*)> callback);
  std::function<void(Acceleration*, Event*)> onAcceleration;

 private:
  EventListenerAcceleration() : EventListener(Type::Acceleration) {}
};

}  // namespace bw
