#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

namespace bw {

// One finger. Its locations in view pixels (y down) as the platform reports them, and in design
// points (y up), worked out once where the event is made: a later change of the view's layout
// does not move a touch already reported.
class Touch : public Ref {
 public:
  static Touch* create(int id, const Vec2& viewPoint, const Vec2& designPoint);
  // The design point through the director's view as it is now.
  static Touch* create(int id, const Vec2& viewPoint);
  int getId() const { return id_; }
  Vec2 getLocationInView() const { return view_; }
  Vec2 getPreviousLocationInView() const { return previousView_; }
  Vec2 getStartLocationInView() const { return startView_; }
  Vec2 getLocation() const { return design_; }
  Vec2 getPreviousLocation() const { return previousDesign_; }
  void moveTo(const Vec2& viewPoint, const Vec2& designPoint);
  // The design point through the director's view as it is now.
  void moveTo(const Vec2& viewPoint);

 private:
  int id_ = 0;
  Vec2 view_, previousView_, startView_;
  Vec2 design_, previousDesign_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Key codes the game acts on. Back and escape are one key.
enum class KeyCode : int {
  None = 0,
  Back = 6,
  Escape = 6,
  Backspace = 7,
  Enter = 35,
  Space = 59,
  Other = 1000,
};

struct Acceleration {
  double x = 0, y = 0, z = 0, timestamp = 0;
};

class Event {
 public:
  enum class Type { Touch, Keyboard, Acceleration, Custom };
  explicit Event(Type type) : type_(type) {}
  Type getType() const { return type_; }
  // Stops the event from reaching further listeners.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  Type type_;
  bool stopped_ = false;
};

}  // namespace bw
