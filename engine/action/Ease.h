/*
 * Declares wrappers that play a timed action at a changed pace, and the curves as free functions
 * usable without an action. ActionEase forwards start, stop and progress to the inner action; a
 * subclass adds only its curve and a create.
 */
#pragma once

#include "action/Action.h"

namespace bw {

// Wraps a timed action and bends its time.
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // May leave 0..1 on the way, but has to answer 1 at 1, or the inner action stops short of its
  // goal.
  virtual float ease(float t) const = 0;
  ActionInterval* getInner() const { return inner_; }

 protected:
  bool initWithAction(ActionInterval* inner);

 private:
  ActionInterval* inner_ = nullptr;
};

class EaseCubicActionInOut : public ActionEase {
 public:
  static EaseCubicActionInOut* create(ActionInterval* inner);
  float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* inner);
  float ease(float t) const override;
};

class EaseBounceInOut : public ActionEase {
 public:
  static EaseBounceInOut* create(ActionInterval* inner);
  float ease(float t) const override;
};

namespace easing {
float cubicInOut(float t);
float backOut(float t);
float bounceInOut(float t);
}  // namespace easing

}  // namespace bw
