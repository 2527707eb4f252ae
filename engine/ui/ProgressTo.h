#pragma once

#include "action/Action.h"

namespace bw {

// Moves a ProgressTimer's percentage from where it is when the action starts to `percentage`
// over `duration` seconds.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  bool init(float duration, float percentage);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float from_ = 0;
  float to_ = 0;
};

}  // namespace bw
