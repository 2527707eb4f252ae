/*
 * Registers a log sink for as long as the object lives and keeps each line it receives, so a test
 * can search what was logged.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"

namespace bw::test {

// Every log line written while it lives.
class CapturedLog {
 public:
  CapturedLog() {
    // The sink holds this object's address, hence the deleted copying and the removal in the
    // destructor.
    id_ = addLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  ~CapturedLog() { removeLogSink(id_); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool has(const std::string& part) const { return count(part) > 0; }
  // Counts matching lines, not occurrences.
  size_t count(const std::string& part) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
      return line.find(part) != std::string::npos;
    }));
  }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  int id_ = 0;
};

}  // namespace bw::test
