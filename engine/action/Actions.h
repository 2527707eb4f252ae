/*
 * Declares the actions a node can be given: composites that drive other actions, changes spread
 * over a duration, and instants that do their work in execute. A timed action is created from its
 * goal alone and first meets its node in startWithTarget, so that call has to come before update.
 * step receives frame time in seconds, while update receives progress t. The timed composites
 * override both, because an ease drives the action inside it through update and not through step.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "action/Action.h"
#include "base/Geometry.h"

namespace bw {

// A chain of steps. Null entries are skipped, so optional steps can be written in place.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  // Answers a flag instead of comparing elapsed time with the duration.
  bool isDone() const override { return done_; }
  // Time-warped playback (under an ease): the steps are placed by their durations.
  void update(float t) override;

 private:
  // Raw pointers: destroying the vector leaves the actions alone, so references held on them have
  // to be given up in the destructor.
  std::vector<FiniteTimeAction*> actions_;
  // Steps of 1, 0.5 and 2 seconds begin at 0, 1 and 1.5.
  std::vector<double> starts_;  // where each step begins, in seconds
  size_t current_ = 0;
  bool done_ = false;
  bool startedCurrent_ = false;
};

// Steps running side by side; done when all are.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  // Runs parallel to actions_, index for index: with parts of 1 and 3 seconds, only the first
  // entry is set after 2 seconds.
  std::vector<char> finished_;  // per part: done and stopped
};

// Changes nothing on the target, hence the empty update; its duration is its whole effect, such as
// a gap between two steps of a Sequence.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float seconds);
  void update(float) override {}
};

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> function);
  void execute() override;

 private:
  // Owns copies of what the callable captured, but not the objects behind captured raw pointers,
  // which must still exist when execute runs.
  std::function<void()> function_;
};

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // Only the destination is known at creation; the start, and with it the distance, depends on the
  // target.
  Vec2 start_, end_, delta_;
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  // Here the distance is fixed at creation, so the end point depends on where the target stands at
  // the start.
  Vec2 start_, delta_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float start_ = 0, end_ = 0;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  // Progress can pass 1: at the 1.1 peak of EaseBackOut, a fade from 0 to 255 extrapolates to
  // about 280, more than these bytes hold.
  uint8_t from_ = 255, to_ = 255;
};

// Overrides neither startWithTarget nor update, so it runs exactly as a FadeTo.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B from_, to_;
};

// The inner action `times` times; each run starts on the frame after the last one ended.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override;
  void update(float t) override;

 private:
  FiniteTimeAction* inner_ = nullptr;
  unsigned times_ = 1;
  unsigned count_ = 0;
  // Carries the end of one run over to the following step, which puts the next run on a new frame.
  bool restartNext_ = false;
};

// Not an ActionInterval, as it has no finite duration, so it cannot be handed to an ease. isDone
// stays false, and the loop ends only when something outside stops it.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  ~RepeatForever() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 private:
  ActionInterval* inner_ = nullptr;
  bool restartNext_ = false;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void execute() override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void execute() override;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  void execute() override;

 private:
  bool cleanup_ = true;
};

}  // namespace bw
