#pragma once

#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace bw {

class PhysicsBody;

// The scene's physics world. The game asks only for a world and static edge boxes; nothing moves.
class PhysicsWorld : public Ref {
 public:
  static PhysicsWorld* create();
  bool init() { return true; }
  void setGravity(const Vec2& gravity) { gravity_ = gravity; }
  const Vec2& getGravity() const { return gravity_; }
  void addBody(PhysicsBody* body);
  void removeBody(PhysicsBody* body);
  const std::vector<PhysicsBody*>& getBodies() const { return bodies_; }

 private:
  Vec2 gravity_{0, -98};
  std::vector<PhysicsBody*> bodies_;  // not owned: a body leaves when its node goes
};

}  // namespace bw
