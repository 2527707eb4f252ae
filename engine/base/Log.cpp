#include "base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace bw {

namespace {

struct SinkSlot {
  int id = 0;
  LogSink sink;
  bool removed = false;
};

// Workers log too: one lock keeps lines whole and hands them to the sinks one at a time.
struct LogState {
  std::mutex mutex;
  std::vector<SinkSlot> sinks;
  std::vector<SinkSlot> addedDuringDispatch;
  int nextId = 1;
  std::atomic<bool> echo{true};
};

LogState& state() {
  static LogState* s = new LogState();  // never destroyed: static destructors may still log
  return *s;
}

// Set while this thread runs the sinks; a sink that logs or changes the sinks must not take
// the lock again.
thread_local bool dispatching = false;

void writeEcho(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

void emit(const std::string& line) {
  LogState& s = state();
  if (dispatching) {
    // A line logged by a sink: echo it, but do not feed it back to the sinks.
    if (s.echo.load()) writeEcho(line);
    return;
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.echo.load()) writeEcho(line);
  dispatching = true;
  for (SinkSlot& slot : s.sinks) {
    if (!slot.removed && slot.sink) slot.sink(line);
  }
  dispatching = false;
  std::erase_if(s.sinks, [](const SinkSlot& slot) { return slot.removed; });
  for (SinkSlot& slot : s.addedDuringDispatch) s.sinks.push_back(std::move(slot));
  s.addedDuringDispatch.clear();
}

}  // namespace

void log(const char* format, ...) {
  if (!format) return;
  char buffer[512];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length < 0) {
    emit(format);
    return;
  }
  if (static_cast<size_t>(length) < sizeof buffer) {
    emit(std::string(buffer, static_cast<size_t>(length)));
    return;
  }
  std::string line(static_cast<size_t>(length), '\0');
  va_start(args, format);
  std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);
  emit(line);
}

int addLogSink(LogSink sink) {
  LogState& s = state();
  if (dispatching) {
    const int id = s.nextId++;
    s.addedDuringDispatch.push_back({id, std::move(sink), false});
    return id;
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  const int id = s.nextId++;
  s.sinks.push_back({id, std::move(sink), false});
  return id;
}

void removeLogSink(int id) {
  LogState& s = state();
  if (dispatching) {
    // The lock is ours already; the slot is dropped once the line has been handed out.
    for (SinkSlot& slot : s.sinks) {
      if (slot.id == id) slot.removed = true;
    }
    std::erase_if(s.addedDuringDispatch, [id](const SinkSlot& slot) { return slot.id == id; });
    return;
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  std::erase_if(s.sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

void setLogEcho(bool echo) { state().echo.store(echo); }

std::string printableForLog(const std::string& text, size_t max) {
  std::string shown;
  for (size_t i = 0; i < text.size() && i < max; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  if (text.size() > max) shown += "...";
  return shown;
}

}  // namespace bw
