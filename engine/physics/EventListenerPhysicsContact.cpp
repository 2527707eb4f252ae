/*
 * Creates a contact listener and autoreleases it, its three callbacks still empty.
 */
#include "physics/EventListenerPhysicsContact.h"

namespace bw {

EventListenerPhysicsContact* EventListenerPhysicsContact::create() {
  auto* listener = new EventListenerPhysicsContact();
  listener->autorelease();
  return listener;
}

}  // namespace bw
