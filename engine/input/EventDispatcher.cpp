/*
 * Keeps registered listeners and routes touches, keys and accelerometer readings to them. Each
 * dispatch takes an ordered snapshot of the matching listeners, retains them, calls their handlers
 * while a depth counter is raised, then releases them and purges. Removal first clears a flag, so
 * a walk in progress skips the removed listener, and its entry leaves the list once no dispatch is
 * running. Touches carry state between dispatches: the ids a listener claimed at Began decide
 * whether it sees the later phases.
 */
#include "input/EventDispatcher.h"

#include <algorithm>

#include "base/Log.h"
#include "scene/Director.h"
#include "scene/DrawList.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace bw {

namespace {

// Counts a dispatch in progress, so removals wait until it is over.
class DispatchScope {
 public:
  // A counter rather than a flag, because a handler may dispatch again: the depth goes 1, 2, 1,
  // and purging stays held back until the outer walk ends too.
  explicit DispatchScope(int& depth) : depth_(depth) { ++depth_; }
  ~DispatchScope() { --depth_; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  int& depth_;
};

// Tested when the snapshot is built and again before a handler is called, since an earlier handler
// may have removed or disabled a listener further down.
bool reachable(const EventListener* listener) {
  return listener->isRegistered() && listener->isEnabled();
}

}  // namespace

EventDispatcher::~EventDispatcher() {
  for (EventListener* listener : listeners_) {
    listener->registered_ = false;
    listener->release();
  }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) {
    log("EventDispatcher: a scene-graph listener needs a listener and a node");
    return;
  }
  // Checked before retaining, so a refused listener gains no extra reference and keeps its node,
  // priority and order.
  if (listener->registered_) {
    log("EventDispatcher: listener is already registered");
    return;
  }
  listener->retain();
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener) {
    log("EventDispatcher: no listener given");
    return;
  }
  if (priority == 0) {
    log("EventDispatcher: fixed priority 0 is kept for scene-graph listeners; listener ignored");
    return;
  }
  if (listener->registered_) {
    log("EventDispatcher: listener is already registered");
    return;
  }
  listener->retain();
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  // The flag takes effect at once, even in the middle of a dispatch; the list's reference is given
  // up in purgeRemoved().
  listener->registered_ = false;
  listener->node_ = nullptr;
  purgeRemoved();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  if (!node) return;
  bool any = false;
  for (EventListener* listener : listeners_) {
    if (listener->registered_ && listener->node_ == node) {
      listener->registered_ = false;
      listener->node_ = nullptr;
      any = true;
    }
  }
  if (any) purgeRemoved();
}

void EventDispatcher::removeAllEventListeners() {
  for (EventListener* listener : listeners_) {
    listener->registered_ = false;
    listener->node_ = nullptr;
  }
  purgeRemoved();
}

size_t EventDispatcher::getListenerCount() const {
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                           [](const EventListener* l) { return l->registered_; }));
}

void EventDispatcher::purgeRemoved() {
  // A dispatch in progress still holds the listeners it is walking; they go when it ends.
  if (dispatching_ > 0) return;
  std::vector<EventListener*> removed;
  // Partitioned rather than compacted with std::remove_if, which would leave the tail's pointers
  // unspecified; they are still needed for the release below.
  auto kept = std::stable_partition(listeners_.begin(), listeners_.end(),
                                    [](const EventListener* l) { return l->registered_; });
  removed.assign(kept, listeners_.end());
  listeners_.erase(kept, listeners_.end());
  // Released last: a listener's destruction may run code that calls back into the dispatcher.
  for (EventListener* listener : removed) listener->release();
}

// Splits the reachable listeners of one type into three groups and joins them. Priorities 5, -1
// and -10 plus one scene-graph listener come out as -10, -1, scene graph, 5.
std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) const {
  std::vector<EventListener*> before, graph, after;
  for (EventListener* listener : listeners_) {
    if (listener->type_ != type || !reachable(listener)) continue;
    if (listener->node_) {
      graph.push_back(listener);
    } else if (listener->fixedPriority_ < 0) {
      before.push_back(listener);
    } else {
      after.push_back(listener);
    }
  }
  const auto byPriority = [](const EventListener* a, const EventListener* b) {
    if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
    // Equal priorities fall back to registration order, which std::sort alone would not keep.
    return a->order_ < b->order_;
  };
  std::sort(before.begin(), before.end(), byPriority);
  std::sort(after.begin(), after.end(), byPriority);

  std::vector<EventListener*> result = std::move(before);
  if (!graph.empty()) {
    // Scene-graph listeners: the node drawn last (on top) first. Nodes outside the running
    // scene, or not on stage, hear nothing.
    DrawList drawOrder;
    drawOrder.build(Director::instance().getRunningScene(), true);
    std::vector<std::pair<long, EventListener*>> ranked;
    for (EventListener* listener : graph) {
      if (!listener->node_->isRunning()) continue;
      const long index = drawOrder.indexOf(listener->node_);
      if (index >= 0) ranked.emplace_back(index, listener);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      // With draw indices 3, 9 and 9, the two listeners at 9 come first, the earlier registered of
      // them leading.
      if (a.first != b.first) return a.first > b.first;
      return a.second->order_ < b.second->order_;
    });
    for (const auto& entry : ranked) result.push_back(entry.second);
  }
  result.insert(result.end(), after.begin(), after.end());
  return result;
}

// Began is offered down the order until a listener claims and swallows it or the event is stopped.
// Later phases go just to listeners holding the touch's id, which can be several when a claimer
// does not swallow.
void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch) {
  if (!enabled_ || !touch) return;
  const int id = touch->getId();
  // Retained for the dispatch: a handler may drop the last other reference.
  RefPtr<Touch> holder(touch);
  std::vector<EventListener*> receivers;
  {
    DispatchScope scope(dispatching_);
    Event event(Event::Type::Touch);
    receivers = ordered(EventListener::Type::TouchOneByOne);
    // Every listener in the walk below stays allocated until the scope ends.
    for (EventListener* l : receivers) l->retain();

    if (phase == TouchPhase::Began) {
      // A touch id that comes down again starts afresh, even if its lift was never seen.
      for (EventListener* l : listeners_) {
        // Goes over the whole list, not the snapshot, so disabled listeners lose a stale claim as
        // well.
        if (l->type_ == EventListener::Type::TouchOneByOne) {
          static_cast<EventListenerTouchOneByOne*>(l)->claimedTouches().erase(id);
        }
      }
      for (EventListener* l : receivers) {
        if (!reachable(l)) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        if (!listener->onTouchBegan) continue;
        const bool claimed = listener->onTouchBegan(touch, &event);
        // A listener removed during its own handler gets no claim and swallows nothing, so the
        // touch can go on to those below even when it answered true.
        if (claimed && listener->isRegistered()) {
          listener->claimedTouches().insert(id);
          if (listener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
      }
    } else {
      for (EventListener* l : receivers) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        if (!reachable(listener) || listener->claimedTouches().count(id) == 0) continue;
        const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (handler) handler(touch, &event);
        // Stopping a move hides it from the claimers below, but their claims remain, so the next
        // move can still reach them.
        if (event.isStopped()) break;
      }
      // The claim ends for the whole list, including listeners that were disabled or not reached
      // because the event was stopped.
      if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (EventListener* l : listeners_) {
          if (l->type_ == EventListener::Type::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(l)->claimedTouches().erase(id);
          }
        }
      }
    }
  }
  for (EventListener* l : receivers) l->release();
  // The depth has dropped again by now, so this can purge unless the dispatch ran inside another
  // one's handler.
  purgeRemoved();
}

// Keys have no claims: press and release are each offered afresh, so a release can reach a
// listener that never saw the press.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
  if (!enabled_) return;
  std::vector<EventListener*> receivers;
  {
    DispatchScope scope(dispatching_);
    Event event(Event::Type::Keyboard);
    receivers = ordered(EventListener::Type::Keyboard);
    for (EventListener* l : receivers) l->retain();
    for (EventListener* l : receivers) {
      if (!reachable(l)) continue;
      auto* listener = static_cast<EventListenerKeyboard*>(l);
      const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
      if (handler) handler(code, &event);
      if (event.isStopped()) break;
    }
  }
  for (EventListener* l : receivers) l->release();
  purgeRemoved();
}

void EventDispatcher::dispatchAcceleration(const Acceleration& acceleration) {
  if (!enabled_ || !accelerometer_) return;
  std::vector<EventListener*> receivers;
  {
    DispatchScope scope(dispatching_);
    Event event(Event::Type::Acceleration);
    // One copy serves the whole walk: handlers get a mutable pointer, so a change made by one is
    // seen by the next but not by the caller.
    Acceleration value = acceleration;
    receivers = ordered(EventListener::Type::Acceleration);
    for (EventListener* l : receivers) l->retain();
    for (EventListener* l : receivers) {
      if (!reachable(l)) continue;
      auto* listener = static_cast<EventListenerAcceleration*>(l);
      if (listener->onAcceleration) listener->onAcceleration(&value, &event);
      if (event.isStopped()) break;
    }
  }
  for (EventListener* l : receivers) l->release();
  purgeRemoved();
}

}  // namespace bw
