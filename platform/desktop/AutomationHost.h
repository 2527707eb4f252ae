#pragma once

#include "base/Geometry.h"
#include "input/Touch.h"

// What an automation script drives: frames and input, in design coordinates.
class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  virtual void advanceFrame() = 0;
  virtual void touch(bw::TouchPhase phase, int id, bw::Vec2 designPoint) = 0;
  virtual void key(bw::KeyCode code) = 0;
  // The status the game ended with, once it has ended itself (its quit button).
  virtual int exitStatus() const { return 0; }
};
