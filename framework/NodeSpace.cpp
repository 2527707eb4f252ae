#include "framework/NodeSpace.h"

#include "action/Action.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace NodeSpace {

namespace {

// Whether `ancestor` is the node itself or lies above it (null, the world, lies above all).
bool isAtOrAbove(const bw::Node* ancestor, const bw::Node* node) {
  if (!ancestor) return true;
  for (const bw::Node* at = node; at; at = at->getParent()) {
    if (at == ancestor) return true;
  }
  return false;
}

// From the node's coordinates to those of `ancestor` (the world when null).
bw::AffineTransform toAncestor(const bw::Node* node, const bw::Node* ancestor) {
  bw::AffineTransform t = bw::AffineTransform::identity();
  for (const bw::Node* at = node; at && at != ancestor; at = at->getParent()) {
    t = at->getNodeToParentTransform() * t;
  }
  return t;
}

// The nearest node at or above both (null: only the world).
const bw::Node* commonAncestor(const bw::Node* a, const bw::Node* b) {
  const bw::Node* common = a;
  while (common && !isAtOrAbove(common, b)) common = common->getParent();
  return common;
}

// The node's box in the coordinates of `ancestor` (the smallest upright box round it).
bw::Rect boxIn(const bw::Node* node, const bw::Node* ancestor) {
  return toAncestor(node->getParent(), ancestor).applyToRect(node->getBoundingBox());
}

}  // namespace

bw::Vec2 convert(bw::Vec2 point, const bw::Node* from, const bw::Node* to) {
  if (from == to) return point;
  // Through the nearest node above both, not the world: what the two share (the banner's
  // squeeze of the level) is never applied and undone, so no rounding creeps in.
  const bw::Node* common = commonAncestor(from, to);
  const bw::Vec2 inCommon = toAncestor(from, common).apply(point);
  return toAncestor(to, common).inverse().apply(inCommon);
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
  const bw::Node* common = commonAncestor(a->getParent(), b->getParent());
  return boxIn(a, common).intersectsRect(boxIn(b, common));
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
