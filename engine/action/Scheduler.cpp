#include "action/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "action/ActionManager.h"

namespace bw {

namespace {

// Same slack as actions: 180 frames of 1/30 s make 6 s.
constexpr double kTimeEpsilon = 1e-5;

float nonNegative(float seconds) { return (std::isfinite(seconds) && seconds > 0) ? seconds : 0; }

}  // namespace

Scheduler::Timer* Scheduler::find(const std::string& key, void* target) {
  for (auto* list : {&timers_, &added_}) {
    for (Timer& timer : *list) {
      if (!timer.removed && timer.target == target && timer.key == key) return &timer;
    }
  }
  return nullptr;
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (!callback) return;
  Timer timer;
  // Copied before the old timer goes: they may be the old timer's own.
  timer.callback = callback;
  timer.key = key;
  unschedule(timer.key, target);
  timer.target = target;
  timer.interval = nonNegative(interval);
  timer.repeat = repeat;
  timer.delay = nonNegative(delay);
  timer.delayDone = timer.delay <= 0;
  timer.paused = paused;
  // Made by an action's call in this frame: the scheduler's update of this frame comes after.
  timer.fresh = !updating_ && ActionManager::isStepping();
  (updating_ ? added_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target) {
  Timer* timer = find(key, target);
  if (!timer) return;
  timer->removed = true;
  if (updating_) {
    dirty_ = true;
    return;
  }
  // The callback goes last: destroying what it captured may call back into the scheduler.
  Callback dead = std::move(timer->callback);
  compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
  bool any = false;
  for (auto* list : {&timers_, &added_}) {
    for (Timer& timer : *list) {
      if (timer.target == target && !timer.removed) timer.removed = any = true;
    }
  }
  if (any && updating_) dirty_ = true;
  if (any && !updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  for (const auto* list : {&timers_, &added_}) {
    for (const Timer& timer : *list) {
      if (!timer.removed && timer.target == target && timer.key == key) return true;
    }
  }
  return false;
}

void Scheduler::pauseTarget(void* target) {
  for (auto* list : {&timers_, &added_}) {
    for (Timer& timer : *list) {
      if (timer.target == target) timer.paused = true;
    }
  }
}

void Scheduler::resumeTarget(void* target) {
  for (auto* list : {&timers_, &added_}) {
    for (Timer& timer : *list) {
      if (timer.target == target) timer.paused = false;
    }
  }
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&timers_, &added_}) {
    for (Timer& timer : *list) timer.removed = true;
  }
  if (updating_) {
    dirty_ = true;
    return;
  }
  compact();
}

void Scheduler::compact() {
  dirty_ = false;
  // Callbacks are destroyed after the lists are in order again (see unschedule).
  std::vector<Callback> dead;
  for (auto* list : {&timers_, &added_}) {
    for (Timer& timer : *list) {
      if (timer.removed && timer.callback) dead.push_back(std::move(timer.callback));
    }
    std::erase_if(*list, [](const Timer& timer) { return timer.removed; });
  }
  dead.clear();
}

void Scheduler::update(float dt) {
  if (updating_) return;
  updating_ = true;
  // Timers made by callbacks go to added_, so timers_ neither grows nor moves in this loop.
  for (Timer& timer : timers_) {
    if (timer.removed || timer.paused) continue;
    if (timer.fresh) {
      timer.fresh = false;
      continue;
    }
    timer.elapsed += dt;
    const double due = timer.delayDone ? timer.interval : timer.delay;
    if (timer.elapsed + kTimeEpsilon < due) continue;
    const auto sinceLast = static_cast<float>(timer.elapsed);
    timer.elapsed = 0;
    timer.delayDone = true;
    ++timer.fired;
    // Counted before the call: the callback may schedule its own key again.
    if (timer.repeat != kRepeatForever && timer.fired > timer.repeat) {
      timer.removed = true;
      dirty_ = true;
    }
    timer.callback(sinceLast);
  }
  updating_ = false;
  if (dirty_) compact();
  if (!added_.empty()) {
    for (Timer& timer : added_) timers_.push_back(std::move(timer));
    added_.clear();
  }
}

}  // namespace bw
