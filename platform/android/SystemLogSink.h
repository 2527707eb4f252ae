#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The engine's whole log on the phone's system log: every line, as it is logged, under one tag.
// The system log cuts an entry at about 4 KB, so a longer line goes as several entries, cut
// between whole UTF-8 characters.
class SystemLogSink {
 public:
  using Writer = std::function<void(const char* tag, const char* text)>;
  static constexpr const char* kTag = "brindlewood";
  static constexpr size_t kMostBytesAnEntry = 4000;

  // Registers with the engine's log for as long as it lives.
  explicit SystemLogSink(Writer writer);
  ~SystemLogSink();
  SystemLogSink(const SystemLogSink&) = delete;
  SystemLogSink& operator=(const SystemLogSink&) = delete;

  // One log line as one or more entries.
  static void write(const Writer& writer, const std::string& line);

 private:
  int id_ = 0;
};
