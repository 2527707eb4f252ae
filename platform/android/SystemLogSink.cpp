/*
 * Registers a callback with the engine's log and passes each line to the writer, split where it is
 * too long.
 */
#include "platform/android/SystemLogSink.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"

SystemLogSink::SystemLogSink(Writer writer)
    : id_(bw::addLogSink(
          [writer = std::move(writer)](const std::string& line) { write(writer, line); })) {}

SystemLogSink::~SystemLogSink() { bw::removeLogSink(id_); }

void SystemLogSink::write(const Writer& writer, const std::string& line) {
  if (line.size() <= kMostBytesAnEntry) {
    writer(kTag, line.c_str());
    return;
  }
  size_t at = 0;
  while (at < line.size()) {
    // With a character on bytes 3999 to 4001, the first entry ends before byte 3999. Stopping at
    // at + 1 keeps each entry non-empty.
    size_t end = std::min(line.size(), at + kMostBytesAnEntry);
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (end < line.size() && end > at + 1 &&
           (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
      --end;
    }
    writer(kTag, line.substr(at, end - at).c_str());
    at = end;
  }
}
