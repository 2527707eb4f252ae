/*
 * Blends a progress timer's percentage from its value at the start to a target value; on another
 * kind of node the start is logged and the updates do nothing.
 */
#include "ui/ProgressTo.h"

#include "base/Log.h"
#include "ui/ProgressTimer.h"

namespace bw {

ProgressTo* ProgressTo::create(float duration, float percentage) {
  return createAutoreleased<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
  if (!initWithDuration(duration)) return false;
  to_ = percentage;
  return true;
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (auto* timer = dynamic_cast<ProgressTimer*>(target)) {
    // Read at the start, not at creation, so an action that waits in a sequence continues from the
    // value then shown.
    from_ = timer->getPercentage();
  } else {
    log("progress action run on a node that is not a progress timer");
  }
}

// From 20 to 80, t = 0.25 gives 20 + 60 * 0.25 = 35. The timer clamps the result to 0..100.
void ProgressTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
    timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace bw
