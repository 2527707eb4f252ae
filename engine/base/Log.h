#pragma once

#include <functional>
#include <string>

namespace bw {

// The engine's log: printf-style, one line each. Lines go to standard error and to every sink
// (the automation interface keeps the lines it has not printed yet).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Answers an id for removeLogSink.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// Standard error echo on or off (tests keep it on; quiet runs may turn it off).
void setLogEcho(bool echo);

// Outside text as a log line may hold it: cut short at `max` characters, every byte that is not
// printable ASCII shown as '?', so no address or downloaded text can break or forge a line.
std::string printableForLog(const std::string& text, size_t max = 64);

}  // namespace bw
