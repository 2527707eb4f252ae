#include "base/AutoreleasePool.h"

#include <algorithm>

#include "base/Ref.h"

namespace bw {

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(Ref* object) {
  if (object) objects_.push_back(object);
}

void AutoreleasePool::drain() {
  // A destructor that drains again would walk the list being released.
  if (drainRunning_) return;
  drainRunning_ = true;
  // Objects released here may hand new objects to the pool; those go to objects_ and wait.
  draining_.swap(objects_);
  for (Ref*& object : draining_) {
    Ref* releasing = object;
    object = nullptr;
    releasing->release();
  }
  draining_.clear();
  drainRunning_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end() ||
         std::find(draining_.begin(), draining_.end(), object) != draining_.end();
}

}  // namespace bw
