/*
 * Checks how command-line words and environment variables become Options, and what is said when
 * they are refused. Tests hand a whole line to the parse helper, which splits it into words, calls
 * Options::parse with a lookup over a given map, and returns status, options and error together.
 * Good and bad lines are tables run through that helper, so a new case is usually one more row.
 * Each call starts from a fresh Options, so no result leaks into the next.
 */
#include "platform/desktop/Options.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Environment = std::map<std::string, std::string>;

struct Parsed {
  bool ok = false;
  Options options;
  std::string error;
};

// Splits on whitespace only: quotes mean nothing, no argument can be empty or hold a space, and ""
// gives no arguments at all. The program's name is not among the words.
Parsed parse(const std::string& line, const Environment& environment = {}) {
  std::istringstream words(line);
  std::vector<std::string> arguments;
  for (std::string word; words >> word;) arguments.push_back(word);
  Parsed parsed;
  parsed.ok = Options::parse(
      arguments,
      [&environment](const std::string& name) -> std::optional<std::string> {
        // An unset variable answers nullopt and one set to "" answers an empty string, so tests
        // can tell the two cases apart.
        auto it = environment.find(name);
        if (it == environment.end()) return std::nullopt;
        return it->second;
      },
      parsed.options, parsed.error);
  return parsed;
}

TEST(OptionsTest, NoArgumentsMeansAWindowWithTheDefaults) {
  const Parsed p = parse("");
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_FALSE(p.options.headless);
  EXPECT_EQ(p.options.script, "");
  EXPECT_EQ(p.options.dataDir, "");
  EXPECT_EQ(p.options.promoUrl, "");
  // The seed is optional rather than zero by default, because 0 is a seed that can be asked for.
  EXPECT_FALSE(p.options.seed.has_value());
  EXPECT_EQ(p.options.ads, "off");
  EXPECT_FALSE(p.options.checkAssets);
  EXPECT_EQ(p.options.frames, 0);
  EXPECT_EQ(p.options.width, 0);
  EXPECT_EQ(p.options.height, 0);
  EXPECT_EQ(p.options.fit, "uniform");
  EXPECT_FALSE(p.options.help);
}

TEST(OptionsTest, EveryOptionIsRead) {
  const Parsed p = parse(
      "--headless --script play.txt --data-dir /tmp/bw --promo-url http://127.0.0.1:8080 "
      "--seed 4294967295 --ads test --size 1080x720 --assets-dir /opt/game/assets");
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.script, "play.txt");
  EXPECT_EQ(p.options.dataDir, "/tmp/bw");
  EXPECT_EQ(p.options.assetsDir, "/opt/game/assets");
  EXPECT_EQ(p.options.promoUrl, "http://127.0.0.1:8080");
  // The largest value 32 unsigned bits hold; 4294967296, one more, is among the refused lines
  // below.
  EXPECT_EQ(p.options.seed, 4294967295u);
  EXPECT_EQ(p.options.ads, "test");
  EXPECT_EQ(p.options.width, 1080);
  EXPECT_EQ(p.options.height, 720);
}

TEST(OptionsTest, GoodLines) {
  struct Case {
    const char* line;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    bool (*check)(const Options&);
  };
  // Besides plain values, the rows pin both "--seed 42" style and "--seed=42" style, a capital X
  // in a size, and that a repeated option keeps its last value: "--seed 1 --seed 2" gives 2.
  const Case cases[] = {
      {"--script -", [](const Options& o) { return o.script == "-"; }},
      {"--seed 0", [](const Options& o) { return o.seed == 0u; }},
      {"--seed=42", [](const Options& o) { return o.seed == 42u; }},
      {"--headless --frames 90", [](const Options& o) { return o.headless && o.frames == 90; }},
      {"--frames 0", [](const Options& o) { return o.frames == 0; }},
      {"--check-assets", [](const Options& o) { return o.checkAssets; }},
      {"--help", [](const Options& o) { return o.help; }},
      {"-h", [](const Options& o) { return o.help; }},
      {"--version", [](const Options& o) { return o.version && !o.help; }},
      {"--size 640X480", [](const Options& o) { return o.width == 640 && o.height == 480; }},
      {"--ads test", [](const Options& o) { return o.ads == "test"; }},
      {"--ads off", [](const Options& o) { return o.ads == "off"; }},
      {"--fit exact", [](const Options& o) { return o.fit == "exact"; }},
      {"--fit=uniform", [](const Options& o) { return o.fit == "uniform"; }},
      {"--promo-url https://example.org/x",
       [](const Options& o) { return o.promoUrl == "https://example.org/x"; }},
      {"--seed 1 --seed 2", [](const Options& o) { return o.seed == 2u; }},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.line);
    EXPECT_TRUE(p.ok) << c.line << ": " << p.error;
    // Options are examined only after a successful parse; a refused line is already reported
    // above, and the loop goes on to the next row.
    if (p.ok) {
      EXPECT_TRUE(c.check(p.options)) << c.line;
    }
  }
}

TEST(OptionsTest, BadLinesAreRefusedWithAReason) {
  struct Case {
    const char* line;
    // Text that must appear somewhere in the error: the offending value, or the option's name when
    // its value is missing or not allowed. The rest of the wording is free to change.
    const char* reasonMentions;
  };
  // "0x720" is a width of zero, not a hexadecimal number. "--assets-dir=" is refused as empty,
  // while "--promo-url=" is accepted in the environment test below. The last row has two options
  // that are each fine alone but refused together.
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"play.txt", "play.txt"},
      {"--script", "--script"},
      {"--data-dir", "--data-dir"},
      {"--assets-dir=", "--assets-dir"},
      {"--seed", "--seed"},
      {"--seed -1", "-1"},
      {"--seed 4294967296", "4294967296"},
      {"--seed 12abc", "12abc"},
      {"--seed 1.5", "1.5"},
      {"--ads maybe", "maybe"},
      {"--fit stretch", "stretch"},
      {"--frames -3", "-3"},
      {"--frames many", "many"},
      {"--size 1080", "1080"},
      {"--size 0x720", "0x720"},
      {"--size 1080x", "1080x"},
      {"--size 99999x720", "99999x720"},
      {"--promo-url ftp://server", "ftp://server"},
      {"--promo-url 127.0.0.1:8080", "127.0.0.1:8080"},
      {"--headless=yes", "--headless"},
      {"--script play.txt --frames 10", "--frames"},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.line);
    EXPECT_FALSE(p.ok) << c.line;
    EXPECT_NE(p.error.find(c.reasonMentions), std::string::npos)
        << c.line << " gave the reason: " << p.error;
  }
}

TEST(OptionsTest, TheEnvironmentFillsInWhatTheLineLeavesOut) {
  const Environment environment{{"BRINDLEWOOD_DATA_DIR", "/data/from/env"},
                                {"BRINDLEWOOD_PROMO_URL", "http://env.example:9000"}};
  Parsed p = parse("--headless", environment);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.dataDir, "/data/from/env");
  EXPECT_EQ(p.options.promoUrl, "http://env.example:9000");

  // With both sources given, the line wins for each option.
  p = parse("--data-dir /data/from/line --promo-url http://line.example", environment);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.dataDir, "/data/from/line");
  EXPECT_EQ(p.options.promoUrl, "http://line.example");

  // An empty address on the line means offline, whatever the environment says.
  p = parse("--promo-url=", environment);
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.promoUrl, "");

  // Variables set to nothing leave the defaults, and the empty address is not refused as a
  // malformed one.
  p = parse("", {{"BRINDLEWOOD_DATA_DIR", ""}, {"BRINDLEWOOD_PROMO_URL", ""}});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.dataDir, "");
  EXPECT_EQ(p.options.promoUrl, "");

  // An address from the environment is checked too, and the error names the variable, since no
  // option was typed.
  p = parse("", {{"BRINDLEWOOD_PROMO_URL", "not a url"}});
  EXPECT_FALSE(p.ok);
  EXPECT_NE(p.error.find("BRINDLEWOOD_PROMO_URL"), std::string::npos) << p.error;
}

TEST(OptionsTest, UsageNamesEveryOption) {
  const std::string usage = Options::usage("brindlewood");
  // The names are listed by hand, so a new option is checked here only once it is added.
  for (const char* option :
       {"--headless", "--script", "--data-dir", "--assets-dir", "--promo-url", "--seed", "--ads",
        "--check-assets", "--frames", "--size", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
