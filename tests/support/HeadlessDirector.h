#pragma once

#include <map>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "input/Touch.h"

namespace bw {
class Director;
}

namespace bw::test {

// Drives the real Director without a window: an offscreen 960x640 view, exact fit, 1/30 s
// frames. Touches are given in design points and reach the Director's event dispatcher the way
// the platform delivers them (view pixels). The Director is reset on construction and again on
// destruction, so each test starts from an empty stage.
class HeadlessDirector {
 public:
  HeadlessDirector();
  ~HeadlessDirector();
  HeadlessDirector(const HeadlessDirector&) = delete;
  HeadlessDirector& operator=(const HeadlessDirector&) = delete;

  Director& director();

  // n frames of the animation interval each.
  void frames(int n);
  // s seconds of game time, in whole frames (rounded to the nearest).
  void seconds(double s);

  void touchDown(int id, Vec2 designPoint);
  void touchMove(int id, Vec2 designPoint);
  void touchUp(int id, Vec2 designPoint);
  // Down, one frame, up (touch id 0).
  void tap(Vec2 designPoint);
  // Press and release.
  void key(KeyCode code);

 private:
  std::map<int, RefPtr<Touch>> touches_;
};

}  // namespace bw::test
