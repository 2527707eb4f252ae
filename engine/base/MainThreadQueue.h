#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace bw {

// Work finished on other threads is handed to this queue; the main thread runs it at the start of
// the next frame.
class MainThreadQueue {
 public:
  static MainThreadQueue& instance();
  void post(std::function<void()> task);  // any thread
  void runPending();                      // main thread
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace bw
