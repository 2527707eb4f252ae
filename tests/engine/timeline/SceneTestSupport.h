#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Log.h"
#include "support/TestEnv.h"

namespace bw::test {

// The scene fixtures (and their pictures) are found by plain name, as the game finds its own.
inline void useSceneFixtures() {
  const std::string folder = fixturesDir() + "/scenes";
  const auto& paths = Files::instance().searchPaths();
  if (std::find(paths.begin(), paths.end(), folder) == paths.end()) {
    Files::instance().addSearchPath(folder);
  }
}

inline void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Every log line written while it lives.
class CapturedLog {
 public:
  CapturedLog() {
    id_ = addLogSink([this](const std::string& line) { lines_.push_back(line); });
  }
  ~CapturedLog() { removeLogSink(id_); }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool has(const std::string& part) const { return count(part) > 0; }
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
