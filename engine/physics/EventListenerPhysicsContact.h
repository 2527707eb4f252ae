#pragma once

#include <functional>

#include "input/EventListener.h"

namespace bw {

class PhysicsContact;

// Contact callbacks; with static bodies only, no contact ever happens, but the level frame registers
// its handlers all the same.
class EventListenerPhysicsContact : public EventListener {
 public:
  static EventListenerPhysicsContact* create();
  std::function<bool(PhysicsContact&)> onContactBegin;
  std::function<bool(PhysicsContact&)> onContactPreSolve;
  std::function<void(PhysicsContact&)> onContactPostSolve;

 private:
  EventListenerPhysicsContact() : EventListener(Type::PhysicsContact) {}
};

}  // namespace bw
