#pragma once

#include <functional>

#include "base/Geometry.h"

namespace bw {
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace bw

// The touches of a screen that lies behind whatever may hold it (see TouchOwner): a swallowing
// one-by-one listener on the screen whose touch-down reaches `began` only while nothing holds the
// screen, whose moves and lift reach only a touch it claimed, and which lets a claimed touch go
// when a hold is taken, as if the finger had lifted where it came down: `letGo` hears that point
// (world space), and the touch's later moves and lift reach nobody.
namespace SceneTouches {

struct Handlers {
  // Answers whether the screen claims the touch.
  std::function<bool(bw::Touch*)> began;
  std::function<void(bw::Touch*)> moved;
  // The lift, and a cancel from the platform.
  std::function<void(bw::Touch*)> ended;
  std::function<void(bw::Vec2 downPoint)> letGo;
};

bw::EventListenerTouchOneByOne* listen(bw::Node* screen, Handlers handlers);

}  // namespace SceneTouches
