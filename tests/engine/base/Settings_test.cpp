#include "base/Settings.h"

#include <gtest/gtest.h>
#include <jansson.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestEnv.h"
#include "base/Log.h"

namespace bw {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() : id_(addLogSink([this](const std::string& line) { lines_.push_back(line); })) {}
  ~LogCapture() { removeLogSink(id_); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  int id_;
};

TEST(Settings, ValuesKeepTheirTypesAcrossARestart) {
  const std::string path = test::makeTempSubdir("settings") + "/settings.json";
  {
    Settings first;
    first.open(path);
    first.setBool("soundState", true);
    first.setBool("isOnMain", false);
    first.setInt("adData", -42);
    first.setFloat("scaleY", 0.1f);
    first.setString("rulesMetaResponce", "NULL \"quoted\" \xc3\xa9t\xc3\xa9");
    first.setInt("adData", 7);  // the last write wins
  }
  Settings restarted;
  restarted.open(path);
  EXPECT_EQ(restarted.all().size(), 5u);
  EXPECT_EQ(restarted.all().at("soundState"), Settings::Value(true));
  EXPECT_EQ(restarted.all().at("isOnMain"), Settings::Value(false));
  EXPECT_EQ(restarted.all().at("adData"), Settings::Value(7));
  EXPECT_EQ(restarted.all().at("scaleY"), Settings::Value(0.1f));
  EXPECT_EQ(restarted.all().at("rulesMetaResponce"),
            Settings::Value(std::string("NULL \"quoted\" \xc3\xa9t\xc3\xa9")));

  // The file holds JSON's own kinds, so a person or a tool can read it.
  json_error_t error;
  json_t* root = json_load_file(path.c_str(), 0, &error);
  ASSERT_NE(root, nullptr) << error.text;
  EXPECT_TRUE(json_is_true(json_object_get(root, "soundState")));
  EXPECT_TRUE(json_is_false(json_object_get(root, "isOnMain")));
  EXPECT_TRUE(json_is_integer(json_object_get(root, "adData")));
  EXPECT_TRUE(json_is_real(json_object_get(root, "scaleY")));
  EXPECT_TRUE(json_is_string(json_object_get(root, "rulesMetaResponce")));
  json_decref(root);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Settings, ReloadReadsTheFileAgain) {
  const std::string path = test::makeTempSubdir("settings") + "/settings.json";
  Settings settings;
  settings.open(path);
  settings.setInt("load", 3);
  writeFile(path, "{\"load\": 9, \"show\": true}");
  settings.reload();
  EXPECT_EQ(settings.getInt("load"), 9);
  EXPECT_TRUE(settings.getBool("show"));
}

struct ConversionCase {
  const char* name;
  Settings::Value stored;
  std::function<Settings::Value(const Settings&)> read;
  Settings::Value expected;
};

TEST(Settings, ValuesReadAsAnotherTypeConvertOrAnswerTheDefault) {
  const std::vector<ConversionCase> cases = {
      {"int as bool", 3, [](const Settings& s) { return s.getBool("k", false); }, true},
      {"zero as bool", 0, [](const Settings& s) { return s.getBool("k", true); }, false},
      {"bool as int", true, [](const Settings& s) { return s.getInt("k", 5); }, 1},
      {"float as int", 2.75f, [](const Settings& s) { return s.getInt("k", 5); }, 2},
      {"int as float", 4, [](const Settings& s) { return s.getFloat("k", 9); }, 4.0f},
      {"string as int", std::string("5"), [](const Settings& s) { return s.getInt("k", 7); }, 7},
      {"string as bool", std::string("true"),
       [](const Settings& s) { return s.getBool("k", false); }, false},
      {"int as string", 5, [](const Settings& s) { return s.getString("k", "d"); },
       std::string("d")},
  };
  for (const ConversionCase& c : cases) {
    Settings settings;
    std::visit(
        [&settings](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) settings.setBool("k", v);
          if constexpr (std::is_same_v<T, int>) settings.setInt("k", v);
          if constexpr (std::is_same_v<T, float>) settings.setFloat("k", v);
          if constexpr (std::is_same_v<T, std::string>) settings.setString("k", v);
        },
        c.stored);
    EXPECT_EQ(c.read(settings), c.expected) << c.name;
  }
  Settings empty;
  EXPECT_TRUE(empty.getBool("touchState", true));
  EXPECT_EQ(empty.getString("rulesMetaResponce", "NULL"), "NULL");
}

TEST(Settings, WithoutOpenNothingIsWritten) {
  const std::string folder = test::makeTempSubdir("memory");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  {
    Settings settings;
    settings.setInt("adData", 3);
    settings.clear();
    settings.setString("useCase", "1");
    EXPECT_EQ(settings.getString("useCase"), "1");
  }
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A folder that cannot be written: what is stored is read, changes live in memory, and no write
// is tried (so none is logged, once a write at each change).
TEST(Settings, AStoreOpenedAsNotWritableReadsItsFileAndKeepsChangesInMemory) {
  const std::string folder = test::makeTempSubdir("read-only");
  const std::string path = folder + "/settings.json";
  const std::string stored = "{\"soundState\": false, \"adData\": 7}\n";
  writeFile(path, stored);
  LogCapture capture;
  Settings settings;
  settings.open(path, false);
  EXPECT_FALSE(settings.getBool("soundState", true));
  EXPECT_EQ(settings.getInt("adData"), 7);
  for (int i = 0; i < 40; ++i) settings.setInt("adData", i);
  settings.setBool("soundState", true);
  EXPECT_EQ(settings.getInt("adData"), 39);
  EXPECT_TRUE(settings.getBool("soundState"));
  EXPECT_EQ(readFile(path), stored);
  EXPECT_EQ(std::filesystem::directory_iterator(folder)->path(), path);  // no temporary file
  EXPECT_TRUE(capture.lines().empty());
}

TEST(Settings, ClearEmptiesMemoryAndFile) {
  const std::string path = test::makeTempSubdir("settings") + "/settings.json";
  Settings settings;
  settings.open(path);
  settings.setBool("soundState", false);
  settings.clear();
  EXPECT_FALSE(settings.has("soundState"));
  Settings restarted;
  restarted.open(path);
  EXPECT_TRUE(restarted.all().empty());
}

TEST(Settings, AKilledWriterLeavesAWholeFile) {
  const std::string path = test::makeTempSubdir("killed") + "/settings.json";
  // A large value makes every write long, so the kill lands in the middle of one.
  const std::string padding(256 * 1024, 'x');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setLogEcho(false);
    Settings writer;
    writer.open(path);
    for (int i = 0;; ++i) {
      writer.setString("padding", padding);
      writer.setInt("counter", i);
      writer.flush();  // the end of a frame
    }
  }
  // Let it write for a while (at least one whole file), then kill it mid-stride.
  for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  LogCapture capture;
  Settings survivor;
  survivor.open(path);
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
  EXPECT_EQ(survivor.getString("padding"), padding);
  EXPECT_GE(survivor.getInt("counter", -1), 0);
}

struct CorruptCase {
  const char* name;
  std::string content;
};

TEST(Settings, ACorruptFileIsLoggedReadAsEmptyAndKeptAside) {
  const std::vector<CorruptCase> cases = {
      {"cut off", "{\"soundState\": tr"},
      {"not an object", "[1, 2, 3]"},
      {"empty", ""},
      {"binary", std::string("\x00\xff\xfe{", 4)},
  };
  for (const CorruptCase& c : cases) {
    const std::string path = test::makeTempSubdir("corrupt") + "/settings.json";
    writeFile(path, c.content);
    // What the parser itself says about it, to be found in the log line.
    json_error_t error;
    json_t* parsed = json_loadb(c.content.data(), c.content.size(), 0, &error);
    const std::string parserMessage = parsed ? "not an object" : error.text;
    if (parsed) json_decref(parsed);

    LogCapture capture;
    Settings settings;
    settings.open(path);
    EXPECT_TRUE(settings.all().empty()) << c.name;
    ASSERT_EQ(capture.lines().size(), 1u) << c.name;
    EXPECT_NE(capture.lines()[0].find(path), std::string::npos) << capture.lines()[0];
    EXPECT_NE(capture.lines()[0].find(parserMessage), std::string::npos) << capture.lines()[0];
    EXPECT_EQ(readFile(path + ".corrupt"), c.content) << c.name;

    // The store goes on working with a fresh file.
    settings.setBool("soundState", true);
    settings.flush();
    Settings restarted;
    restarted.open(path);
    EXPECT_TRUE(restarted.getBool("soundState", false)) << c.name;
  }
}

}  // namespace
// What the store writes it can read back: a text holding a NUL byte survives a restart whole,
// and the file is never moved aside for it.
TEST(Settings, ATextHoldingANulReadsBackWhole) {
  const std::string path = test::makeTempSubdir("nul") + "/settings.json";
  const std::string text("a=on|b\0c|d", 11);
  {
    Settings writer;
    writer.open(path);
    writer.setString("rulesMetaResponce", text);
    writer.setBool("soundState", true);
    writer.flush();
  }
  LogCapture capture;
  Settings restarted;
  restarted.open(path);
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
  EXPECT_EQ(restarted.getString("rulesMetaResponce"), text);
  EXPECT_TRUE(restarted.getBool("soundState", false));
}

// However many values a frame stores, the file is written once, at the frame's end.
TEST(Settings, ManyWritesInOneFrameAreOneWrite) {
  const std::string path = test::makeTempSubdir("coalesced") + "/settings.json";
  Settings settings;
  settings.open(path);
  for (int height = 0; height < 10000; ++height) settings.setInt("bannerHeight", height);
  EXPECT_FALSE(std::filesystem::exists(path));  // nothing written inside the frame
  settings.flush();
  Settings restarted;
  restarted.open(path);
  EXPECT_EQ(restarted.getInt("bannerHeight", -1), 9999);
  // A frame that stored nothing writes nothing.
  std::filesystem::remove(path);
  settings.flush();
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The end of a frame hands the write over: the newest values reach the file, and a write that
// fails is logged by the store's own thread of control, not the writing thread.
TEST(Settings, AFramesWriteGoesOnBehindItAndFailuresAreLoggedAfterwards) {
  const std::string folder = test::makeTempSubdir("behind");
  const std::string path = folder + "/settings.json";
  Settings settings;
  settings.open(path);
  for (int frame = 0; frame < 50; ++frame) {
    settings.setInt("frame", frame);
    settings.flushInBackground();
  }
  settings.waitForWrites();
  Settings restarted;
  restarted.open(path);
  EXPECT_EQ(restarted.getInt("frame", -1), 49);

  std::filesystem::remove_all(folder);
  LogCapture capture;
  settings.setInt("frame", 50);
  settings.flushInBackground();
  settings.waitForWrites();
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].find("settings: cannot write " + path), std::string::npos)
      << capture.lines()[0];
  // Once the folder is back, the same value is written again: the file never held it.
  std::filesystem::create_directories(folder);
  settings.setInt("frame", 50);
  settings.flush();
  restarted.open(path);
  EXPECT_EQ(restarted.getInt("frame", -1), 50);
}

// A link planted under the temporary name is never written through; the store's own file is
// written as ever.
TEST(Settings, ALinkPlantedUnderTheTemporaryNameIsNotFollowed) {
  const std::string folder = test::makeTempSubdir("planted");
  const std::string path = folder + "/settings.json";
  const std::string victim = test::makeTempSubdir("victim") + "/victim.txt";
  writeFile(victim, "keep me");
  std::filesystem::create_symlink(victim, path + ".tmp");
  Settings settings;
  settings.open(path);
  settings.setBool("soundState", true);
  settings.flush();
  EXPECT_EQ(readFile(victim), "keep me");
  Settings restarted;
  restarted.open(path);
  EXPECT_TRUE(restarted.getBool("soundState", false));
  // The temporary file had a name of its own: nothing but the file and the planted link is left.
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2u);
}

}  // namespace bw
