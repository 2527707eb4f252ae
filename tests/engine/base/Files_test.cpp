#include "base/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TestEnv.h"

namespace bw {
namespace {

void writeFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(Files, NamesAreFoundInTheRootThenEachSearchPathInOrder) {
  const std::string root = test::makeTempSubdir("root");
  const std::string outside = test::makeTempSubdir("outside");
  writeFile(root + "/a.txt", "root a");
  writeFile(root + "/first/a.txt", "first a");
  writeFile(root + "/first/b.txt", "first b");
  writeFile(root + "/second/b.txt", "second b");
  writeFile(root + "/second/c.txt", "second c");
  writeFile(outside + "/d.txt", "outside d");
  writeFile(root + "/first/sub/e.txt", "first sub e");

  Files files;
  files.setRoot(root);
  files.addSearchPath("first");
  files.addSearchPath("second");
  files.addSearchPath(outside);  // a search path may be absolute

  const struct {
    std::string name;
    std::string found;
  } cases[] = {
      {"a.txt", root + "/a.txt"},
      {"b.txt", root + "/first/b.txt"},
      {"c.txt", root + "/second/c.txt"},
      {"d.txt", outside + "/d.txt"},
      {"sub/e.txt", root + "/first/sub/e.txt"},
      {"missing.txt", ""},
      {outside + "/d.txt", outside + "/d.txt"},  // absolute and there: itself
      {outside + "/a.txt", ""},                  // absolute and missing: not searched
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(files.fullPathFor(c.name), c.found) << c.name;

  EXPECT_EQ(files.readText("b.txt"), std::optional<std::string>("first b"));
  EXPECT_EQ(files.readText("missing.txt"), std::nullopt);

  files.clearSearchPaths();
  EXPECT_EQ(files.fullPathFor("b.txt"), "");
}

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Files, DefaultFoldersComeFromTheEnvironment) {
  const std::string base = test::makeTempSubdir("env");
  {
    ScopedEnv data("BRINDLEWOOD_DATA_DIR", (base + "/data").c_str());
    ScopedEnv assets("BRINDLEWOOD_ASSETS", (base + "/assets").c_str());
    Files files;
    EXPECT_EQ(files.writablePath(), base + "/data/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/data"));
    EXPECT_EQ(files.root(), base + "/assets");
  }
  {
    ScopedEnv data("BRINDLEWOOD_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", (base + "/xdg").c_str());
    ScopedEnv assets("BRINDLEWOOD_ASSETS", nullptr);
    Files files;
    EXPECT_EQ(files.writablePath(), base + "/xdg/brindlewood/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/xdg/brindlewood"));
    EXPECT_EQ(files.root(), BW_ASSETS_DIR);
  }
  {
    ScopedEnv data("BRINDLEWOOD_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", (base + "/home").c_str());
    Files files;
    EXPECT_EQ(files.writablePath(), base + "/home/.local/share/brindlewood/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/home/.local/share/brindlewood"));
  }
}

TEST(Files, TheWritableFolderIsMadeAndEndsInASlash) {
  const std::string folder = test::makeTempSubdir("writable") + "/deeper/still";
  Files files;
  files.setWritablePath(folder);
  EXPECT_EQ(files.writablePath(), folder + "/");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  files.setWritablePath(folder + "/");
  EXPECT_EQ(files.writablePath(), folder + "/");
}

}  // namespace
}  // namespace bw
