/*
 * Checks three base services: the seeded random generator, the text-based config and the queue
 * that carries work to the main thread. Config and queue are built fresh inside their tests, while
 * the generator is one state shared by the whole process, so a seed set in one test carries on
 * into the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "base/Config.h"
#include "base/MainThreadQueue.h"
#include "base/Random.h"

namespace bw {
namespace {

TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
  // The generator is the standard 32-bit Mersenne Twister, top 31 bits: fixed by the standard.
  seedRandom(1);
  EXPECT_EQ(randomInt(), 1791095845 >> 1);
  seedRandom(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(randomInt());
  seedRandom(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(randomInt(), first[i]);
  seedRandom(43);
  EXPECT_NE(randomInt(), first[0]);
  for (int i = 0; i < 10000; ++i) {
    const int value = randomInt();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, INT_MAX);
  }
  seedRandom(1);
}

TEST(Config, TextsAreParsedAsNumbersAndSwitches) {
  Config config;
  const struct {
    const char* value;
    bool expected;
  } switches[] = {{"1", true},     {"true", true}, {"on", true},   {"yes", true},
                  {"YES", true},   {"0", false},   {"off", false}, {"no", false},
                  {"maybe", true}, {"", true}};  // not a switch: the default (true here)
  for (const auto& s : switches) {
    config.set("headless", s.value);
    EXPECT_EQ(config.getBool("headless", true), s.expected) << s.value;
  }
  EXPECT_FALSE(config.getBool("missing", false));

  const struct {
    const char* value;
    int expected;
  } numbers[] = {{"50", 50}, {"-3", -3}, {"12px", 9}, {"", 9}, {"99999999999", 9}};
  // The whole text has to be a number that fits an int: "12px", the empty text and 99999999999
  // (above 2147483647) give the default 9.
  for (const auto& n : numbers) {
    config.set("bannerHeight", n.value);
    EXPECT_EQ(config.getInt("bannerHeight", 9), n.expected) << n.value;
  }
  EXPECT_EQ(config.get("promoUrl"), "");
}

TEST(MainThreadQueue, WorkPostedWhileRunningWaitsForTheNextFrame) {
  MainThreadQueue queue;
  std::atomic<int> ran{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 100; ++i) queue.post([&ran] { ++ran; });
    });
  }
  for (auto& worker : workers) worker.join();
  // 4 threads times 100 posts; joining first makes sure no post is still under way when counting.
  EXPECT_EQ(queue.pending(), 400u);
  bool later = false;
  queue.post([&] { queue.post([&later] { later = true; }); });
  // Runs the 400 counters and the outer job; the job which that one posts stays behind, hence
  // pending 1.
  queue.runPending();
  EXPECT_EQ(ran.load(), 400);
  EXPECT_FALSE(later);
  EXPECT_EQ(queue.pending(), 1u);
  queue.runPending();
  EXPECT_TRUE(later);
}

}  // namespace
}  // namespace bw
