/*
 * Bends the pace of a timed action: a curve turns linear progress into eased progress, and
 * ActionEase passes the result to the update of its inner action. The ease takes over the inner
 * duration, so only the pacing changes. Each create runs initWithAction and leaves success or
 * failure to finishEase.
 */
#include "action/Ease.h"

#include "base/Log.h"

namespace bw {

namespace {

// Deleting outright is fine on failure: the new ease has not been handed to anyone, and its
// destructor accepts a null inner_.
template <typename T>
T* finishEase(T* ease, bool initialised, const char* name) {
  if (!initialised) {
    log("%s::create: no action to ease", name);
    delete ease;
    return nullptr;
  }
  ease->autorelease();
  return ease;
}

// The standard piecewise bounce: a drop and three ever smaller bounces.
float bounceOut(float t) {
  // k equals d squared, so the first drop reaches exactly 1 at t = 1 / d.
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    // Centres the parabola on the middle of its span: it dips to 0.75 there and is back at 1 at
    // both ends.
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

}  // namespace

namespace easing {

// Every curve answers exactly 0 at 0 and 1 at 1, so an eased action ends where it should.

float cubicInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The halves meet at 0.5 and mirror each other: 0.25 gives 0.0625 and 0.75 gives 0.9375.
  if (t < 0.5f) return 4 * t * t * t;
  const float u = 2 - 2 * t;
  return 1 - u * u * u / 2;
}

// Overshoots on purpose: 0.5 already gives about 1.088, the peak is about 1.1 near t = 0.58, then
// it settles back to 1.
float backOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr float overshoot = 1.70158f;
  const float u = t - 1;
  return u * u * ((overshoot + 1) * u + overshoot) + 1;
}

float bounceInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // The first half is the bounce played backwards: 0.25 gives about 0.117, and 0.75 gives about
  // 0.883.
  if (t < 0.5f) return (1 - bounceOut(1 - 2 * t)) * 0.5f;
  return bounceOut(2 * t - 1) * 0.5f + 0.5f;
}

}  // namespace easing

bool ActionEase::initWithAction(ActionInterval* inner) {
  // Refused before anything is stored, so a failed ease holds no reference.
  if (!inner) return false;
  inner->retain();
  inner_ = inner;
  return initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
  if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

EaseCubicActionInOut* EaseCubicActionInOut::create(ActionInterval* inner) {
  auto* ease = new EaseCubicActionInOut();
  return finishEase(ease, ease->initWithAction(inner), "EaseCubicActionInOut");
}
float EaseCubicActionInOut::ease(float t) const { return easing::cubicInOut(t); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
  auto* ease = new EaseBackOut();
  return finishEase(ease, ease->initWithAction(inner), "EaseBackOut");
}
float EaseBackOut::ease(float t) const { return easing::backOut(t); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* inner) {
  auto* ease = new EaseBounceInOut();
  return finishEase(ease, ease->initWithAction(inner), "EaseBounceInOut");
}
float EaseBounceInOut::ease(float t) const { return easing::bounceInOut(t); }

}  // namespace bw
