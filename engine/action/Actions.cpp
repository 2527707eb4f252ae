/*
 * Provides actions that change a node over time or at once, and actions that run other actions.
 * The create functions hand out autoreleased actions; startWithTarget takes the node's present
 * state where a change begins from it, and update turns a fraction into a value. Sequence, Spawn,
 * Repeat and RepeatForever retain their children and drive them by frame time in step; the first
 * three can also be driven by a fraction in update. A child's call may stop or restart its parent,
 * so the parents compare runId_ after running a child and leave if it changed.
 */
#include "action/Actions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "scene/Node.h"

namespace bw {

namespace {

// Hands the reference from new to the autorelease pool, so whoever keeps the action must retain
// it.
template <typename T>
T* autoreleased(T* action) {
  action->autorelease();
  return action;
}

// Halfway from 0 to 255 rounds to 128. The clamp comes before the cast because an overshooting t
// can leave the byte range: at 1.2 the value is 306 and becomes 255.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
  const float value = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  double total = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    action->retain();
    actions_.push_back(action);
    // Start times pair with actions_ by index: lengths 1, 0 and 2 give starts 0, 1 and 1 and a
    // total of 3. Null actions take no place in either list.
    starts_.push_back(total);
    total += action->getDuration();
  }
  duration_ = static_cast<float>(total);
  return true;
}

Sequence::~Sequence() {
  for (FiniteTimeAction* action : actions_) action->release();
}

// Children are started when reached, not here, so a MoveTo late in the chain sets out from where
// the earlier ones left the node.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  startedCurrent_ = false;
  done_ = false;
}

// Stops only the child in progress: earlier ones were stopped when they ended, and later ones have
// not started.
void Sequence::stop() {
  if (startedCurrent_ && current_ < actions_.size()) {
    startedCurrent_ = false;
    actions_[current_]->stop();
  }
  ActionInterval::stop();
}

// Children judge their own end, and time left over when one ends is not passed on. With frames of
// 0.5 s, two delays of 1 s end in frames 2 and 4; the second starts in frame 2 but is first
// stepped in frame 3.
void Sequence::step(float dt) {
  firstStep_ = false;
  elapsed_ += dt;
  const unsigned run = runId_;
  bool advanced = false;
  while (current_ < actions_.size()) {
    FiniteTimeAction* action = actions_[current_];
    if (!startedCurrent_) {
      startedCurrent_ = true;
      action->startWithTarget(target_);
      // A timed step reached after another one ended in this frame takes its first step in the
      // next frame, so each step gets its whole time; an instant step runs at once.
      if (advanced && !action->isInstant()) return;
    }
    action->step(dt);
    if (runId_ != run) return;
    if (!action->isDone()) return;
    startedCurrent_ = false;
    action->stop();
    ++current_;
    advanced = true;
  }
  done_ = true;
}

// Time-warped playback: the eased time says where in the chain we are. Steps passed are
// finished (instant ones run), the step under the time gets its local fraction. The last timed
// step takes fractions beyond 1 from an overshooting ease and is finished by stop().
void Sequence::update(float t) {
  const unsigned run = runId_;
  const double now = static_cast<double>(t) * duration_;
  const size_t count = actions_.size();
  // With lengths 1, 0 (instant) and 2 and t = 0.5, now is 1.5: the first child gets update(1), the
  // instant one runs, and the third starts and gets 0.25. A jump in time thus skips no child.
  while (current_ < count) {
    FiniteTimeAction* action = actions_[current_];
    const double start = starts_[current_];
    const double length = action->getDuration();
    const bool last = current_ + 1 == count;
    if (!startedCurrent_) {
      // An ease may begin below zero; the first child then waits until the time reaches its start.
      if (now + kTimeEpsilon < start) return;
      startedCurrent_ = true;
      action->startWithTarget(target_);
    }
    if (action->isInstant() || (!last && now + kTimeEpsilon >= start + length)) {
      action->update(1);
      if (runId_ != run) return;
      startedCurrent_ = false;
      action->stop();
      ++current_;
      continue;
    }
    // Clamped below: a bouncing ease may bring the time back before this step.
    double local = length > 0 ? std::max(0.0, (now - start) / length) : 1.0;
    // Only the last child may go past its end: start 1, length 2 and now 3.2 give 1.1.
    if (!last) local = std::min(local, 1.0);
    action->update(static_cast<float>(local));
    return;
  }
  done_ = true;
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return createAutoreleased<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    action->retain();
    actions_.push_back(action);
    longest = std::max(longest, action->getDuration());
  }
  finished_.assign(actions_.size(), 0);
  duration_ = longest;
  return true;
}

Spawn::~Spawn() {
  for (FiniteTimeAction* action : actions_) action->release();
}

// Unlike in a sequence, all children start together, before the first step runs any of them.
void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  std::fill(finished_.begin(), finished_.end(), 0);
  for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    finished_[i] = 1;
    actions_[i]->stop();
  }
  ActionInterval::stop();
}

void Spawn::step(float dt) {
  firstStep_ = false;
  elapsed_ += dt;
  const unsigned run = runId_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* action = actions_[i];
    action->step(dt);
    if (runId_ != run) return;
    if (action->isDone()) {
      finished_[i] = 1;
      action->stop();
    }
  }
}

// Goes by the flags, not by elapsed_. An empty spawn is done after its first step, as all_of holds
// for no flags.
bool Spawn::isDone() const {
  if (firstStep_) return false;
  return std::all_of(finished_.begin(), finished_.end(), [](char f) { return f != 0; });
}

void Spawn::update(float t) {
  const unsigned run = runId_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* action = actions_[i];
    const float length = action->getDuration();
    // In a spawn of 2 s at t = 0.25, a 1 s child gets 0.5; at t = 0.75 it would get 1.5 and is
    // held at 1. A child as long as the spawn keeps an overshooting t.
    float local = length > 0 ? t * duration_ / length : 1.0f;
    if (length < duration_) local = std::min(local, 1.0f);  // shorter parts end early and wait
    action->update(local);
    if (runId_ != run) return;
  }
}

// ---- Delay and call ----

DelayTime* DelayTime::create(float seconds) {
  auto* delay = new DelayTime();
  delay->initWithDuration(seconds);
  return autoreleased(delay);
}

CallFunc* CallFunc::create(std::function<void()> function) {
  auto* call = new CallFunc();
  call->function_ = std::move(function);
  return autoreleased(call);
}

void CallFunc::execute() {
  if (function_) function_();
}

// ---- Moves, scales, turns, fades, tints ----

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* move = new MoveTo();
  move->initWithDuration(duration);
  move->end_ = position;
  return autoreleased(move);
}

// The distance is worked out anew at each start: from x = 10 to 30 it is 20, and started again at
// the end point it is zero.
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  start_ = target->getPosition();
  delta_ = end_ - start_;
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* move = new MoveBy();
  move->initWithDuration(duration);
  move->delta_ = delta;
  return autoreleased(move);
}

// delta_ stays as given, so repeats add up: three runs of 10 from x = 0 end at 30.
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getPosition();
}

// Works from start_, not from the present position, so moves made by others in between are
// overwritten.
void MoveBy::update(float t) {
  if (target_) target_->setPosition(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* scale = new ScaleTo();
  scale->initWithDuration(duration);
  scale->endX_ = scaleX;
  scale->endY_ = scaleY;
  return autoreleased(scale);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (target_) {
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
  }
}

// Turns from the current angle to the given one as the numbers say (no shortest-way wrap), so
// 0 -> 270 is three quarters clockwise.
RotateTo* RotateTo::create(float duration, float degrees) {
  auto* rotate = new RotateTo();
  rotate->initWithDuration(duration);
  rotate->end_ = degrees;
  return autoreleased(rotate);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getRotation();
}

// Going from 350 to 10 passes 180 at the halfway point, as the difference is -340.
void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + (end_ - start_) * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* fade = new FadeTo();
  fade->initWithDuration(duration);
  fade->to_ = opacity;
  return autoreleased(fade);
}

// The fade begins at the node's present opacity, so a node already at to_ shows no change.
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
  auto* fade = new FadeIn();
  fade->initWithDuration(duration);
  fade->to_ = 255;
  return autoreleased(fade);
}

FadeOut* FadeOut::create(float duration) {
  auto* fade = new FadeOut();
  fade->initWithDuration(duration);
  fade->to_ = 0;
  return autoreleased(fade);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  auto* tint = new TintTo();
  tint->initWithDuration(duration);
  tint->to_ = Color3B{r, g, b};
  return autoreleased(tint);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  target_->setColor(Color3B{lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                            lerpByte(from_.b, to_.b, t)});
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  if (!action) {
    log("Repeat::create: no action to repeat");
    return nullptr;
  }
  auto* repeat = new Repeat();
  action->retain();
  repeat->inner_ = action;
  repeat->times_ = times;
  // Four runs of 0.5 s make 2 s. With times 0 the duration is 0 and the inner action is never
  // started.
  repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
  return autoreleased(repeat);
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

// restartNext_ is true while the inner action is not running; stop() relies on this to leave an
// ended or never started one alone.
void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  restartNext_ = true;
  if (times_ > 0) {
    restartNext_ = false;
    inner_->startWithTarget(target);
  }
}

void Repeat::stop() {
  if (!restartNext_) {
    restartNext_ = true;
    inner_->stop();
  }
  ActionInterval::stop();
}

// Leftover time is dropped at the end of a run: a 1 s action with frames of 0.4 s takes 3 frames,
// so two runs take 6 frames, or 2.4 s.
void Repeat::step(float dt) {
  firstStep_ = false;
  elapsed_ += dt;
  if (count_ >= times_) return;
  const unsigned run = runId_;
  // A run that ended last frame starts again now and gets its whole time.
  if (restartNext_) {
    restartNext_ = false;
    inner_->startWithTarget(target_);
  }
  inner_->step(dt);
  if (runId_ != run) return;
  if (inner_->isDone()) {
    restartNext_ = true;
    inner_->stop();
    ++count_;
  }
}

bool Repeat::isDone() const { return !firstStep_ && count_ >= times_; }

void Repeat::update(float t) {
  const unsigned run = runId_;
  const double total = static_cast<double>(t) * times_;
  // With 4 times and t = 0.625 the total is 2.5: two runs are finished with update(1) and the
  // third gets 0.5.
  while (count_ < times_ && total + kTimeEpsilon >= count_ + 1.0) {
    if (restartNext_) {
      restartNext_ = false;
      inner_->startWithTarget(target_);
    }
    inner_->update(1);
    if (runId_ != run) return;
    restartNext_ = true;
    inner_->stop();
    ++count_;
  }
  if (count_ >= times_) return;
  if (restartNext_) {
    restartNext_ = false;
    inner_->startWithTarget(target_);
  }
  // count_ does not go down within a run of the repeat, so when an ease brings the time back,
  // ended runs stay ended and the current one is held at 0.
  inner_->update(static_cast<float>(std::max(0.0, total - count_)));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) {
    log("RepeatForever::create: no action to repeat");
    return nullptr;
  }
  auto* repeat = new RepeatForever();
  action->retain();
  repeat->inner_ = action;
  return autoreleased(repeat);
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  restartNext_ = false;
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (!restartNext_) {
    restartNext_ = true;
    inner_->stop();
  }
  Action::stop();
}

void RepeatForever::step(float dt) {
  const unsigned run = runId_;
  if (restartNext_) {
    restartNext_ = false;
    inner_->startWithTarget(target_);
  }
  inner_->step(dt);
  if (runId_ != run) return;
  // The restart waits for the next frame, so even a zero-length inner action runs once per frame
  // instead of looping here.
  if (inner_->isDone()) {
    restartNext_ = true;
    inner_->stop();
  }
}

// ---- Show, hide, remove ----

Show* Show::create() { return autoreleased(new Show()); }

void Show::execute() {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::execute() {
  if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* remove = new RemoveSelf();
  remove->cleanup_ = cleanup;
  return autoreleased(remove);
}

// Removal may stop this action and clear target_ during the call, so nothing after it may rely on
// target_.
void RemoveSelf::execute() {
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace bw
