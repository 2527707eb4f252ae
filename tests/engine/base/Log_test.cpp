/*
 * Follows a line from log() through formatting to the sinks and, while the echo is on, to standard
 * error. Sinks and the echo switch belong to the whole process, so each test undoes what it
 * changed. Later tests cover calls from many threads at once and a sink that calls back into the
 * log.
 */
#include "base/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bw {
namespace {

TEST(Log, LinesReachSinksAndStandardErrorExactlyAsFormatted) {
  std::vector<std::string> lines;
  const int id = addLogSink([&lines](const std::string& line) { lines.push_back(line); });
  // Long enough to show up a formatter that cuts lines off at a small fixed buffer.
  const std::string longLine(3000, 'q');
  testing::internal::CaptureStderr();
  log("load next scene crash");
  log("%d of %s", 3, "items");
  log("%s", longLine.c_str());
  const std::string echoed = testing::internal::GetCapturedStderr();
  removeLogSink(id);
  // Would make a fourth entry in `lines` if the sink were still attached.
  log("after the sink is gone");

  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "load next scene crash");
  EXPECT_EQ(lines[1], "3 of items");
  EXPECT_EQ(lines[2], longLine);
  EXPECT_EQ(echoed, "load next scene crash\n3 of items\n" + longLine + "\n");
}

TEST(Log, EchoCanBeTurnedOff) {
  setLogEcho(false);
  testing::internal::CaptureStderr();
  log("quiet");
  const std::string echoed = testing::internal::GetCapturedStderr();
  setLogEcho(true);
  EXPECT_EQ(echoed, "");
}

TEST(Log, LinesFromManyThreadsArriveWhole) {
  constexpr int kThreads = 8;
  constexpr int kLines = 300;
  std::mutex mutex;
  std::map<std::string, int> seen;
  const int id = addLogSink([&](const std::string& line) {
    // The sink guards its own map, so the test does not depend on log() calling sinks one at a
    // time.
    std::lock_guard<std::mutex> lock(mutex);
    ++seen[line];
  });
  setLogEcho(false);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) log("worker %d line %d %s", t, i, "payload payload payload");
    });
  }
  for (auto& worker : workers) worker.join();
  setLogEcho(true);
  removeLogSink(id);

  // 8 threads times 300 lines make 2400 different texts. A lost line would leave fewer keys, and a
  // torn or mixed one would add a key of its own or replace a whole one.
  ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines));
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kLines; ++i) {
      const std::string line =
          "worker " + std::to_string(t) + " line " + std::to_string(i) + " payload payload payload";
      EXPECT_EQ(seen[line], 1) << line;
    }
  }
}

TEST(Log, ASinkMayLogAndRemoveItself) {
  std::vector<std::string> lines;
  int id = 0;
  // `id` is captured by reference because its value is known only once addLogSink has returned,
  // before the first line is logged.
  id = addLogSink([&](const std::string& line) {
    lines.push_back(line);
    log("from the sink");  // echoed only, not fed back
    removeLogSink(id);
  });
  testing::internal::CaptureStderr();
  log("first");
  log("second");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines, std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace bw
