/*
 * Runs checkAssets over a throwaway assets folder and reads what it writes. The fixture fills the
 * folder with usable and broken files, then points the shared Files object at it. The first test
 * splits the report into lines and counts them by the relative path they start with, while the
 * second deletes the broken files and expects no report. Files outlives each test, so its former
 * root is saved in SetUp and put back in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "base/Files.h"
#include "support/HeadlessDirector.h"
#include "timeline/AssetChecker.h"

namespace bw {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t countStartingWith(const std::vector<std::string>& lines, const std::string& start,
                         const std::string& containing = "") {
  size_t n = 0;
  for (const std::string& line : lines) {
    // Given position 0, rfind can match only at index 0, so this is a prefix test that doesn't
    // search the rest of the line.
    if (line.rfind(start, 0) == 0 && line.find(containing) != std::string::npos) ++n;
  }
  return n;
}

// An assets folder of its own: good files beside broken ones of every kind.
class AssetCheckerTest : public testing::Test {
 protected:
  void SetUp() override {
    root = test::makeTempSubdir("assets");
    std::filesystem::create_directories(root + "/scenes");
    std::filesystem::create_directories(root + "/pics");
    std::filesystem::copy_file(test::fixturesDir() + "/scenes/fx_red.png", root + "/pics/ok.png");
    const std::string head = R"({"format": "brindlewood-scene", "version": 1, "root": )";
    test::writeFile(root + "/scenes/good.csb",
                    head + R"({"name": "G", "children": [{"type": "sprite", "name": "S",
                      "image": "pics/ok.png"}]}, "timeline": {"animations":
                      [{"name": "A", "start": 0, "end": 5}], "tracks": [{"node": "S",
                      "property": "opacity", "keys": [{"frame": 0, "value": 0}]}]}})");
    // The head ends right after the "root" key, so one more opening brace leaves two objects
    // unclosed and the text can't be parsed.
    test::writeFile(root + "/scenes/broken.csb", head + "{");
    // Well-formed JSON whose five faults are all references: three missing files in the tree, a
    // track for a node that isn't there and a missing picture in an image key.
    test::writeFile(root + "/scenes/lost.csb", head + R"({"name": "L", "children": [
                      {"type": "sprite", "name": "S", "image": "pics/nowhere.png"},
                      {"type": "particle", "name": "P", "file": "nowhere.plist"},
                      {"type": "instance", "name": "I", "file": "nowhere.csb"}]},
                      "timeline": {"tracks": [
                      {"node": "Nobody", "property": "position", "keys": [{"frame": 0,
                       "value": [0, 0]}]},
                      {"node": "S", "property": "image", "keys": [{"frame": 0,
                       "value": "pics/gone.png"}]}]}})");
    test::writeFile(root + "/pics/bad.png", "not a picture");
    test::writeFile(root + "/sounds.mp3", "not a sound");
    test::writeFile(root + "/fire.plist", "<plist><dict><key>");
    test::writeFile(root + "/notes.txt", "ignored");
    // Must be read before setRoot, or TearDown would leave Files pointing at the temporary folder.
    previousRoot = Files::instance().root();
    Files::instance().setRoot(root);
  }
  void TearDown() override { Files::instance().setRoot(previousRoot); }

  test::HeadlessDirector headless;
  std::string root;
  std::string previousRoot;
};

TEST_F(AssetCheckerTest, ListsEveryFailureOnALineOfItsOwn) {
  std::ostringstream out;
  const int failures = checkAssets(out);
  const std::vector<std::string> lines = linesOf(out.str());
  // Ties the returned count to the text: a failure that is counted but not written, or a message
  // that spans two lines, breaks the equality.
  EXPECT_EQ(failures, static_cast<int>(lines.size())) << out.str();

  EXPECT_EQ(countStartingWith(lines, "scenes/good.csb"), 0u) << out.str();
  EXPECT_EQ(countStartingWith(lines, "pics/ok.png"), 0u);
  EXPECT_EQ(countStartingWith(lines, "notes.txt"), 0u);

  EXPECT_EQ(countStartingWith(lines, "scenes/broken.csb: ", "not valid JSON"), 1u) << out.str();
  EXPECT_EQ(countStartingWith(lines, "scenes/lost.csb: ", "\"pics/nowhere.png\" not found"), 1u)
      << out.str();
  EXPECT_EQ(countStartingWith(lines, "scenes/lost.csb: ", "\"nowhere.plist\" not found"), 1u);
  EXPECT_EQ(countStartingWith(lines, "scenes/lost.csb: ", "\"nowhere.csb\""), 1u);
  EXPECT_EQ(countStartingWith(lines, "scenes/lost.csb: ", "\"Nobody\""), 1u);
  EXPECT_EQ(countStartingWith(lines, "scenes/lost.csb: ", "\"pics/gone.png\" not found"), 1u);
  // The number of lines for an unreadable file is left open here, unlike the exact counts for
  // scene references above.
  EXPECT_GE(countStartingWith(lines, "pics/bad.png: "), 1u);
  EXPECT_GE(countStartingWith(lines, "sounds.mp3: "), 1u);
  EXPECT_GE(countStartingWith(lines, "fire.plist: "), 1u);
}

TEST_F(AssetCheckerTest, AFolderOfGoodAssetsPasses) {
  // The scene good.csb stays behind with pics/ok.png, so a zero result also shows that its picture
  // and its track's node are found.
  for (const char* bad :
       {"/scenes/broken.csb", "/scenes/lost.csb", "/pics/bad.png", "/sounds.mp3", "/fire.plist"}) {
    std::filesystem::remove(root + bad);
  }
  std::ostringstream out;
  EXPECT_EQ(checkAssets(out), 0);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace bw
