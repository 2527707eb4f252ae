#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bw {

// Timers keyed by (target, key): a callback every `interval` seconds (0 = every frame), `repeat`
// extra times after the first (kRepeatForever for ever), after `delay`. Same frame rules as
// actions: a timer made during frame k counts from frame k + 1. The callback gets the time since
// its last firing (since it was made, for the first). Scheduling a key again replaces the timer.
// Timers fire in the order they were made; unscheduling from a callback is safe.
class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = 0xfffffffe;
  using Callback = std::function<void(float)>;

  void schedule(const Callback& callback, void* target, float interval, unsigned repeat,
                float delay, bool paused, const std::string& key);
  void unschedule(const std::string& key, void* target);
  void unscheduleAllForTarget(void* target);
  bool isScheduled(const std::string& key, void* target) const;
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  void unscheduleAll();
  void update(float dt);

 private:
  struct Timer {
    Callback callback;
    void* target = nullptr;
    std::string key;
    float interval = 0;
    unsigned repeat = 0;
    float delay = 0;
    double elapsed = 0;
    unsigned fired = 0;
    bool paused = false;
    bool removed = false;
    // Made while this frame's actions were stepped: sits out this frame's update.
    bool fresh = true;
    bool delayDone = false;
  };
  Timer* find(const std::string& key, void* target);
  void compact();

  std::vector<Timer> timers_;
  std::vector<Timer> added_;  // made during update(): joined after it
  bool updating_ = false;
  bool dirty_ = false;
};

}  // namespace bw
