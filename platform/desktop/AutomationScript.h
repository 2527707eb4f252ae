#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "input/Touch.h"
#include "platform/desktop/FrameRecorder.h"

class AutomationHost;
struct json_t;

namespace bw {
class Node;
}

// The QA interface: runs commands one a line, in order as they arrive, and writes one JSON object
// a line for every `print`. Exit status: 0 at the end of the script, 1 when an expectation (or a
// command that needs a node or a file) failed, 2 for a line that cannot be parsed.
// The commands are one table (commands(), and printables() for what `print` prints): a new command
// is a row there and its handler.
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
  // One line of the script: its text and its words, the command first.
  struct Line {
    const std::string& text;
    const std::vector<std::string>& words;
  };
  using Handler = Outcome (AutomationScript::*)(const Line& line);
  // What a script can say: the command word, how many words may follow it, what they look like
  // (the error line for a line that cannot be parsed shows it) and what runs it.
  struct Command {
    const char* name;
    size_t minArguments;
    size_t maxArguments;
    const char* usage;
    Handler run;
  };
  using Printer = Outcome (AutomationScript::*)(const Line& line, json_t* answer);
  // What `print` can print: the word after it, the words that may follow that, and what fills
  // the answer's JSON object.
  struct Printable {
    const char* name;
    size_t maxArguments;
    const char* usage;
    Printer fill;
  };
  static const std::vector<Command>& commands();
  static const std::vector<Printable>& printables();
  static std::string printUsage();

  Outcome execute(const Line& line);
  Outcome parsePoint(const std::vector<std::string>& words, size_t& index, bw::Vec2& point);
  // Advances the frames, recording each when a recording runs; Failed when one cannot be.
  Outcome frames(long count);
  // The line's one point, and nothing after it.
  Outcome parseOnePoint(const Line& line, bw::Vec2& point);
  Outcome touchAt(const Line& line, bw::TouchPhase phase);

  Outcome waitCommand(const Line& line);
  Outcome downCommand(const Line& line);
  Outcome moveCommand(const Line& line);
  Outcome upCommand(const Line& line);
  Outcome tapCommand(const Line& line);
  Outcome dragCommand(const Line& line);
  Outcome keyCommand(const Line& line);
  Outcome javaCommand(const Line& line);
  Outcome shotCommand(const Line& line);
  Outcome recordCommand(const Line& line);
  Outcome printCommand(const Line& line);
  Outcome expectCommand(const Line& line);

  Outcome printScene(const Line& line, json_t* answer);
  Outcome printTree(const Line& line, json_t* answer);
  Outcome printSettings(const Line& line, json_t* answer);
  Outcome printSounds(const Line& line, json_t* answer);
  Outcome printMessages(const Line& line, json_t* answer);
  Outcome printUrls(const Line& line, json_t* answer);
  Outcome printStats(const Line& line, json_t* answer);
  Outcome printLog(const Line& line, json_t* answer);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  AutomationHost& host_;
  FrameRecorder recorder_;
  int logSink_ = -1;
  std::vector<std::string> logLines_;
  std::string failure_;
  // Why a line cannot be parsed: what its command looks like, or that there is no such command.
  std::string unparsable_;
  size_t lineNumber_ = 0;
};
