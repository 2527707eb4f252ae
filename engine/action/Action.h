#pragma once

#include "base/Ref.h"

namespace bw {

class ActionManager;
class Node;

// Frame rules, on the fixed clock: an action run during frame k is first stepped in frame k + 1.
// Inside a sequence, an instant step runs as soon as it is reached; a timed step reached during a
// frame is first stepped in the next frame, so a 5 s delay then a call fires on the 150th frame
// after it was run, and each zero-length step lands on a later frame.
//
// An action that runs other actions checks runId_ after each of their steps: a call that stops
// (or restarts) the action it belongs to, or removes its node with cleanup, ends that step there.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target);
  virtual void stop();
  // Once per frame with the frame's time.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  virtual bool isInstant() const { return false; }

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  // Changes at every start and stop.
  unsigned runId_ = 0;

 private:
  friend class ActionManager;
  int tag_ = kInvalidTag;
  bool managed_ = false;  // registered with an action manager
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  // Playback at fraction t of the duration, for a sequence or an ease that places its parts in
  // time itself (t may leave 0..1 under an overshooting ease).
  virtual void update(float t) = 0;

 protected:
  float duration_ = 0;
};

// Runs once, when reached.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }
  bool isInstant() const override { return true; }
  // Runs it once, whatever t is.
  void update(float t) override;
  virtual void execute() = 0;

 private:
  bool done_ = false;
};

// Runs over a duration; update(t) gets the fraction 0..1.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  void update(float t) override = 0;
  double getElapsed() const { return elapsed_; }

  // Elapsed and duration are compared with this slack, so 150 frames of 1/30 s make 5 s.
  static constexpr double kTimeEpsilon = 1e-5;

 protected:
  double elapsed_ = 0;
  bool firstStep_ = true;
};

}  // namespace bw
