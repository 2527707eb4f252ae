#pragma once

#include "base/Ref.h"
#include "scene/Node.h"

namespace bw {

class PhysicsWorld;

// The root of what the director shows.
class Scene : public Node {
 public:
  static Scene* create();
  static Scene* createWithPhysics();
  bool init() override;
  bool initWithPhysics();
  ~Scene() override;
  PhysicsWorld* getPhysicsWorld() const { return physicsWorld_; }
  const char* kind() const override { return "scene"; }

 private:
  PhysicsWorld* physicsWorld_ = nullptr;
};

}  // namespace bw
