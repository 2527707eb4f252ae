/*
 * Builds an autoreleased body that only records its size, material and border; no walls are
 * computed here.
 */
#include "physics/PhysicsBody.h"

namespace bw {

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material,
                                        float border) {
  auto* body = new PhysicsBody();
  body->size_ = size;
  body->material_ = material;
  body->border_ = border;
  body->autorelease();
  return body;
}

}  // namespace bw
