#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "platform/desktop/FrameRecorder.h"

class AutomationHost;

namespace bw {
class Node;
}

// The QA interface: runs commands one a line, in order as they arrive, and writes one JSON object
// a line for every `print`. Exit status: 0 at the end of the script, 1 when an expectation (or a
// command that needs a node or a file) failed, 2 for a line that cannot be parsed.
class AutomationScript {
 public:
  AutomationScript(std::istream& in, std::ostream& out, std::ostream& err, AutomationHost& host);
  ~AutomationScript();
  AutomationScript(const AutomationScript&) = delete;
  AutomationScript& operator=(const AutomationScript&) = delete;

  int run();

  // The class name of the scene's layer the player sees (the incoming one during a transition).
  static std::string currentSceneClass();

 private:
  enum class Outcome { Ok, Failed, BadLine };
  Outcome execute(const std::string& line);
  Outcome parsePoint(const std::vector<std::string>& words, size_t& index, bw::Vec2& point);
  // Advances the frames, recording each when a recording runs; Failed when one cannot be.
  Outcome frames(long count);
  Outcome printCommand(const std::vector<std::string>& words, size_t lineNumber);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  AutomationHost& host_;
  FrameRecorder recorder_;
  int logSink_ = -1;
  std::vector<std::string> logLines_;
  std::string failure_;
  size_t lineNumber_ = 0;
};
