#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bw {

// Replaces whole files on a thread of its own, each the way TempFile commits one (a temporary
// file, synced, renamed into place), so the thread that asks never waits for the disk. Only the
// newest text of a file matters: one asked for again before its write has started is written
// once, with the newer text. The thread starts with the first write and ends with the object,
// after writing everything still waiting.
class BackgroundFileWriter {
 public:
  BackgroundFileWriter() = default;
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  void write(const std::string& path, std::string text);
  // Returns once every write asked for so far is done (or has failed).
  void wait();
  // Why the writes that failed since the last call failed, oldest first: the asking thread says
  // so in its own log, in its own order.
  std::vector<std::string> takeErrors();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, std::string> waiting_;  // path -> newest text, not yet started
  bool busy_ = false;                           // a write is under way
  bool stopping_ = false;
  std::vector<std::string> errors_;
  std::thread thread_;
};

}  // namespace bw
