/*
 * Hands file texts from the caller to one worker thread through waiting_, with mutex_ guarding the
 * shared state and changed_ signalling both new work and finished work. Errors collect in errors_
 * until they are taken.
 */
#include "base/BackgroundFileWriter.h"

#include <utility>

#include "base/TempFile.h"

namespace bw {

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // There is no thread to join if nothing was ever written.
  if (thread_.joinable()) thread_.join();
}

void BackgroundFileWriter::write(const std::string& path, std::string text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_[path] = std::move(text);
    if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
  }
  changed_.notify_all();
}

void BackgroundFileWriter::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

std::vector<std::string> BackgroundFileWriter::takeErrors() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(errors_, {});
}

void BackgroundFileWriter::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    // Stopping, what still waits is written first.
    if (waiting_.empty()) return;
    // The next file is the first by path, not the one asked for first.
    auto next = waiting_.begin();
    const std::string path = next->first;
    const std::string text = std::move(next->second);
    waiting_.erase(next);
    // Set before the lock is released, so wait() cannot see an empty queue and return while this
    // text is still being written.
    busy_ = true;
    lock.unlock();
    TempFile file(path, ".tmp");
    std::string error;
    if (!file.write(text.data(), text.size()) || !file.commit()) {
      error = file.error().empty() ? "cannot write " + file.temporaryPath() : file.error();
      file.discard();
    }
    lock.lock();
    busy_ = false;
    if (!error.empty()) errors_.push_back(std::move(error));
    changed_.notify_all();
  }
}

}  // namespace bw
