#pragma once

#include <cstddef>
#include <vector>

namespace bw {

class Ref;

// Objects handed to the pool lose one reference when the pool is drained, after every frame.
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object);
  // Releases everything added so far; objects added while draining wait for the next drain.
  void drain();
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
  bool drainRunning_ = false;
};

}  // namespace bw
