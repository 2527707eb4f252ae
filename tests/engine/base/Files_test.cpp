#include "base/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "base/TempFile.h"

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
  std::filesystem::create_symlink(outside + "/d.txt", root + "/second/linked.txt");
  std::filesystem::create_symlink(outside + "/gone.txt", root + "/first/broken.txt");
  std::filesystem::create_symlink(root + "/first/sub", root + "/second/linked-folder");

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
      {"sub", root + "/first/sub"},  // a folder is there too
      {"linked.txt", root + "/second/linked.txt"},
      {"broken.txt", ""},  // a link to nothing is not
      {"linked-folder/e.txt", root + "/second/linked-folder/e.txt"},
      {"sub/../a.txt", root + "/first/sub/../a.txt"},  // not a plain name: asked of the disk
      {"first//b.txt", root + "/first//b.txt"},
      {"missing.txt", ""},
      {outside + "/d.txt", outside + "/d.txt"},        // absolute and there: itself
      {outside + "/a.txt", ""},                        // absolute and missing: not searched
      {root + "/first/b.txt", root + "/first/b.txt"},  // absolute into the root: listed
      {root + "/second/a.txt", ""},
      {root + "/second/linked.txt", root + "/second/linked.txt"},
      {root + "/first/broken.txt", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(files.fullPathFor(c.name), c.found) << c.name;

  EXPECT_EQ(files.readText("b.txt"), std::optional<std::string>("first b"));
  EXPECT_EQ(files.readText("missing.txt"), std::nullopt);

  files.clearSearchPaths();
  EXPECT_EQ(files.fullPathFor("b.txt"), "");
}

// The root is listed once: a file put there later is found once the folders are set again.
TEST(Files, TheRootIsListedOnceUntilItsFoldersAreSetAgain) {
  const std::string root = test::makeTempSubdir("listed");
  writeFile(root + "/misc/a.png", "a");
  Files files;
  files.setRoot(root);
  files.addSearchPath("misc");
  EXPECT_EQ(files.fullPathFor("a.png"), root + "/misc/a.png");
  writeFile(root + "/misc/b.png", "b");
  EXPECT_EQ(files.fullPathFor("b.png"), "");
  EXPECT_EQ(files.fullPathFor(root + "/misc/b.png"), "");
  files.addSearchPath("sounds");
  EXPECT_EQ(files.fullPathFor("b.png"), root + "/misc/b.png");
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

// A run killed while it writes leaves its temporary files behind; the next start removes them,
// and only them: a link among them goes, never what it points at.
TEST(Files, TheNextStartRemovesAKilledRunsLeftovers) {
  const std::string folder = test::makeTempSubdir("leftovers");
  const std::string victim = test::makeTempSubdir("victim") + "/victim.txt";
  writeFile(victim, "keep me");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TempFile picture(folder + "/adImage.png", ".part");
    TempFile settings(folder + "/settings.json", ".tmp");
    const bool written = picture.write("half a picture", 14) && settings.write("{\"a\"", 4);
    std::fflush(nullptr);
    if (written) ::kill(::getpid(), SIGKILL);
    std::_Exit(3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // What the killed writer left: one temporary picture and one temporary settings file.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(left[0].starts_with("adImage.png.") && left[0].ends_with(".part")) << left[0];
  EXPECT_TRUE(left[1].starts_with("settings.json.") && left[1].ends_with(".tmp")) << left[1];
  std::filesystem::create_symlink(victim, folder + "/exitImage.png.part");
  writeFile(folder + "/settings.json", "{}");
  writeFile(folder + "/newImage.png", "picture");
  std::filesystem::create_directories(folder + "/kept.part");

  Files files;
  files.setWritablePath(folder);
  EXPECT_EQ(files.removeLeftovers(), 3u);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kept.part", "newImage.png", "settings.json"}));
  std::ifstream in(victim);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "keep me");
}

// Two writers of one file at once (two runs taking the same screenshot) each write a temporary
// file of their own: both succeed, and the file is one of them whole.
TEST(TempFile, TwoWritersOfOneFileAtOnceBothSucceed) {
  const std::string path = test::makeTempSubdir("writers") + "/shot.png";
  TempFile first(path, ".part");
  TempFile second(path, ".part");
  ASSERT_TRUE(first.write("first", 5));
  ASSERT_TRUE(second.write("second", 6));
  EXPECT_NE(first.temporaryPath(), second.temporaryPath());
  EXPECT_TRUE(first.commit()) << first.error();
  EXPECT_TRUE(second.commit()) << second.error();
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "second");
}

}  // namespace
}  // namespace bw
