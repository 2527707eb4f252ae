/*
 * Keeps the world's list of bodies as plain pointers, without retaining or releasing them.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>

namespace bw {

PhysicsWorld* PhysicsWorld::create() {
  auto* world = new PhysicsWorld();
  world->autorelease();
  return world;
}

void PhysicsWorld::addBody(PhysicsBody* body) {
  // Null and already listed bodies are ignored, so no body is listed twice.
  if (!body || std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end()) return;
  bodies_.push_back(body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

}  // namespace bw
