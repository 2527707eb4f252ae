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
  const struct {
    const char* dataDir;
    const char* xdgDataHome;
    std::string home;
    std::string writable;
  } cases[] = {
      {"DATA", "XDG", base + "/home", base + "/data/"},
      {nullptr, "XDG", base + "/home", base + "/xdg/brindlewood/"},
      {nullptr, nullptr, base + "/home", base + "/home/.local/share/brindlewood/"},
      // A relative XDG_DATA_HOME is invalid: the home folder's default is used instead.
      {nullptr, "relative/xdg", base + "/home", base + "/home/.local/share/brindlewood/"},
      {nullptr, "", base + "/home", base + "/home/.local/share/brindlewood/"},
  };
  for (const auto& c : cases) {
    const std::string dataDir = c.dataDir ? base + "/data" : "";
    const std::string xdg =
        c.xdgDataHome && std::string(c.xdgDataHome) == "XDG" ? base + "/xdg" : "";
    ScopedEnv data("BRINDLEWOOD_DATA_DIR", c.dataDir ? dataDir.c_str() : nullptr);
    ScopedEnv xdgHome("XDG_DATA_HOME", !c.xdgDataHome ? nullptr
                                       : xdg.empty()  ? c.xdgDataHome
                                                      : xdg.c_str());
    ScopedEnv home("HOME", c.home.c_str());
    ScopedEnv assets("BRINDLEWOOD_ASSETS", (base + "/assets").c_str());
    Files files;
    EXPECT_EQ(files.writablePath(), c.writable) << (c.xdgDataHome ? c.xdgDataHome : "-");
    EXPECT_EQ(Files::defaultWritableFolder() + "/", c.writable);
    EXPECT_EQ(files.root(), base + "/assets");
  }
  // Naming the default makes no folder: a run given its own folder leaves the player's alone.
  EXPECT_FALSE(std::filesystem::exists(base + "/data"));
  EXPECT_FALSE(std::filesystem::exists(base + "/xdg"));
  EXPECT_FALSE(std::filesystem::exists(base + "/home"));
  {
    ScopedEnv assets("BRINDLEWOOD_ASSETS", nullptr);
    EXPECT_EQ(Files().root(), BW_ASSETS_DIR);
  }
}

// Every reader goes through SDL's file access: relative names (the phone's packaged assets) as
// well as absolute paths, whole files of any size, and folders refused.
TEST(Files, FilesAreReadThroughSdlFileAccess) {
  const std::string root = test::makeTempSubdir("rwops");
  std::string big(200 * 1024 + 7, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
  writeFile(root + "/assets/misc/big.bin", big);
  writeFile(root + "/assets/misc/empty.txt", "");
  std::filesystem::create_directories(root + "/assets/misc/folder.txt");

  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root);
  Files files;
  files.setRoot("");  // as on the phone: names are relative
  files.addSearchPath("assets/misc");
  EXPECT_EQ(files.fullPathFor("big.bin"), "assets/misc/big.bin");
  EXPECT_EQ(files.readBytes("big.bin"), std::optional<std::string>(big));
  EXPECT_EQ(files.readBytes("empty.txt"), std::optional<std::string>(""));
  EXPECT_TRUE(files.isFile("assets/misc/big.bin"));
  EXPECT_FALSE(files.isFile("assets/misc/folder.txt"));
  EXPECT_EQ(files.readBytes("folder.txt"), std::nullopt);
  EXPECT_EQ(files.readBytes("missing.bin"), std::nullopt);
  EXPECT_EQ(files.openForReading("assets/misc/missing.bin"), nullptr);
  std::filesystem::current_path(before);

  files.setRoot(root + "/assets");
  EXPECT_EQ(files.readBytes("misc/big.bin"), std::optional<std::string>(big));
  EXPECT_TRUE(files.isFile(root + "/assets/misc/big.bin"));
  EXPECT_FALSE(files.isFile(root + "/assets/misc"));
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
