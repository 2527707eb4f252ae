/*
 * Checks how engine log lines become system log entries, with a writer that collects them in a
 * vector instead of the platform's log. One test goes through bw::log and the sink's lifetime, the
 * other calls the static write directly to check the cutting.
 */
#include "platform/android/SystemLogSink.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The strings are copied out of the pointers, but the vector is held by reference and must outlive
// the writer.
SystemLogSink::Writer collectInto(Entries& entries) {
  return [&entries](const char* tag, const char* text) { entries.emplace_back(tag, text); };
}

// Takes the length from the lead byte, then checks the bytes that follow: 0xE2 >> 4 is 14, so
// three bytes. A stray 0x82 matches no lead pattern, gives 0 and fails, which is how a cut inside
// a character shows.
bool isWholeUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Every line the engine logs, from any thread, while the sink lives; none after.
TEST(SystemLogSink, EveryEngineLineReachesTheSystemLogUnderTheGamesTag) {
  Entries entries;
  {
    SystemLogSink sink(collectInto(entries));
    bw::log("settings file %s cannot be read", "/data/x/settings.json");
    std::thread worker([] { bw::log("download failed: %d", 404); });
    // Joining here fixes the order of the entries and ends the worker before the sink goes.
    worker.join();
  }
  bw::log("after the sink");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0],
            std::make_pair(std::string(SystemLogSink::kTag),
                           std::string("settings file /data/x/settings.json cannot be read")));
  EXPECT_EQ(entries[1].second, "download failed: 404");
}

// Lines longer than an entry are cut into entries that fit, between whole characters, and
// together give back the line.
TEST(SystemLogSink, LongLinesAreCutBetweenWholeCharacters) {
  const size_t most = SystemLogSink::kMostBytesAnEntry;
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  // In the straddling case the first entry stops at most - 1 bytes and the second carries the
  // remaining four. The empty line still makes one entry.
  const struct {
    std::string line;
    size_t entries;
  } cases[] = {
      {"", 1},
      {std::string(most, 'a'), 1},
      {std::string(most + 1, 'a'), 2},
      {std::string(most - 1, 'a') + euro + "b", 2},  // the character would straddle the cut
      {std::string(3 * most, 'a'), 3},
  };
  for (const auto& c : cases) {
    Entries entries;
    SystemLogSink::write(collectInto(entries), c.line);
    ASSERT_EQ(entries.size(), c.entries) << c.line.size();
    std::string joined;
    for (const auto& [tag, text] : entries) {
      EXPECT_LE(text.size(), most);
      EXPECT_TRUE(isWholeUtf8(text));
      joined += text;
    }
    EXPECT_EQ(joined, c.line);
  }
}

}  // namespace
