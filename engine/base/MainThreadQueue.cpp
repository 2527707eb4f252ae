#include "base/MainThreadQueue.h"

#include <utility>

namespace bw {

MainThreadQueue& MainThreadQueue::instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(std::move(task));
}

void MainThreadQueue::runPending() {
  std::vector<std::function<void()>> running;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (tasks_.empty()) return;
    running.swap(tasks_);
  }
  // Outside the lock: a task may post more work, which waits for the next frame.
  for (auto& task : running) task();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size();
}

}  // namespace bw
