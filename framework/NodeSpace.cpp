#include "framework/NodeSpace.h"

#include "action/Action.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace NodeSpace {

namespace {

bw::Vec2 toWorld(bw::Vec2 point, const bw::Node* from) {
  return from ? from->convertToWorldSpace(point) : point;
}

bw::Vec2 fromWorld(bw::Vec2 point, const bw::Node* to) {
  return to ? to->convertToNodeSpace(point) : point;
}

// The node's box in world space (the smallest upright box round it).
bw::Rect worldBox(const bw::Node* node) {
  const bw::Rect box = node->getBoundingBox();
  const bw::Node* parent = node->getParent();
  return parent ? parent->getNodeToWorldTransform().applyToRect(box) : box;
}

}  // namespace

bw::Vec2 convert(bw::Vec2 point, const bw::Node* from, const bw::Node* to) {
  if (from == to) return point;
  return fromWorld(toWorld(point, from), to);
}

bool hits(const bw::Node* node, bw::Vec2 point, const bw::Node* space) {
  if (!node) return false;
  return node->getBoundingBox().containsPoint(convert(point, space, node->getParent()));
}

bool hitsShown(const bw::Node* node, bw::Vec2 worldPoint) {
  return node && node->isVisible() && hits(node, worldPoint, nullptr);
}

bool overlap(const bw::Node* a, const bw::Node* b) {
  if (!a || !b) return false;
  if (a->getParent() == b->getParent()) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
  }
  return worldBox(a).intersectsRect(worldBox(b));
}

bw::Vec2 positionIn(const bw::Node* node, const bw::Node* space) {
  return convert(node->getPosition(), node->getParent(), space);
}

void place(bw::Node* node, bw::Vec2 point, const bw::Node* space) {
  if (node) node->setPosition(convert(point, space, node->getParent()));
}

namespace {

class FlyOnto : public bw::ActionInterval {
 public:
  FlyOnto(float seconds, bw::Node* goal) : goal_(goal) { initWithDuration(seconds); }

  void startWithTarget(bw::Node* target) override {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
  }

  void update(float t) override {
    if (!target_) return;
    const bw::Vec2 end =
        goal_->getParent() ? positionIn(goal_.get(), target_->getParent()) : start_;
    target_->setPosition(start_ + (end - start_) * t);
  }

 private:
  bw::RefPtr<bw::Node> goal_;
  bw::Vec2 start_;
};

}  // namespace

bw::FiniteTimeAction* flyOnto(float seconds, bw::Node* goal) {
  auto* flight = new FlyOnto(seconds, goal);
  flight->autorelease();
  return flight;
}

}  // namespace NodeSpace
