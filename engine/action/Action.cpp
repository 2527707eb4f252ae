#include "action/Action.h"

#include <algorithm>
#include <cmath>

namespace bw {

void Action::startWithTarget(Node* target) {
  target_ = target;
  ++runId_;
}

void Action::stop() {
  target_ = nullptr;
  ++runId_;
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) { update(1); }

void ActionInstant::update(float) {
  if (done_) return;
  done_ = true;  // first: execute() may stop or restart this action
  execute();
}

bool ActionInterval::initWithDuration(float duration) {
  duration_ = (std::isfinite(duration) && duration > 0) ? duration : 0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  firstStep_ = true;
}

void ActionInterval::step(float dt) {
  firstStep_ = false;
  elapsed_ += dt;
  const bool finished = elapsed_ + kTimeEpsilon >= duration_;
  const float t = finished ? 1.0f : static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
  update(t);
}

// Never done before its first step: a zero-length action still takes a frame.
bool ActionInterval::isDone() const { return !firstStep_ && elapsed_ + kTimeEpsilon >= duration_; }

}  // namespace bw
