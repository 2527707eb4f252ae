#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

namespace bw {

struct PhysicsMaterial {
  float density = 0.1f, restitution = 0.5f, friction = 0.5f;
};

// A static edge box: four walls around a rectangle centred on its node.
class PhysicsBody : public Ref {
 public:
  static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = {},
                                    float border = 1.0f);
  const Size& getSize() const { return size_; }
  float getBorder() const { return border_; }
  const PhysicsMaterial& getMaterial() const { return material_; }
  bool isDynamic() const { return false; }

 private:
  PhysicsBody() = default;
  Size size_;
  PhysicsMaterial material_;
  float border_ = 1.0f;
};

}  // namespace bw
