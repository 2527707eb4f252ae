#pragma once

#include <initializer_list>
#include <vector>

#include "base/Ref.h"
#include "scene/Node.h"

namespace bw {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// A full-screen holder of menu items that presses them by touch. The menu's lower-left corner is
// at its position and its items sit at their own positions inside it, so a menu at (0, 0) leaves
// them where they were placed.
//
// While the menu is on stage it listens for touches (one by one, swallowing, in scene-graph
// order). Touch-down claims the touch only when the menu is enabled, shown and running and an
// enabled, visible item contains the point; that item shows itself selected while the finger is
// on it, and its callback runs when the finger lifts inside it. A lift elsewhere or a cancel runs
// nothing. One finger at a time.
class Menu : public Node {
 public:
  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  bool init() override;
  bool initWithArray(const std::vector<MenuItem*>& items);  // null entries are skipped
  ~Menu() override;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  void onEnter() override;
  void onExit() override;
  const char* kind() const override { return "menu"; }

 private:
  Menu() = default;
  bool onTouchBegan(Touch* touch, Event* event);
  void onTouchMoved(Touch* touch, Event* event);
  void onTouchEnded(Touch* touch, Event* event);
  void onTouchCancelled(Touch* touch, Event* event);
  // The topmost enabled, visible item under a world point, or null.
  MenuItem* itemAt(const Vec2& worldPoint) const;
  bool isShown() const;
  void releaseTrackedItem();

  bool enabled_ = true;
  RefPtr<EventListenerTouchOneByOne> listener_;
  RefPtr<MenuItem> trackedItem_;  // the item the claimed finger went down on
  int trackedTouch_ = -1;
};

}  // namespace bw
