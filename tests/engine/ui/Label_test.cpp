/*
 * Checks that a Label measures and draws its text and that it settles on a usable font. Sizes are
 * compared loosely, as ranges or against another label, because exact glyph widths depend on the
 * font file. One test reads the drawn frame back and counts green pixels inside and above the
 * label's box. The font tests compare getFontPath with the file that should have been picked, and
 * one of them changes the static system font folder, which it has to put back.
 */
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/Files.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"

namespace bw {
namespace {

class LabelTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto& paths = Files::instance().searchPaths();
    // Files is one shared instance that outlives a test, so without this check each test would add
    // the same path again.
    if (std::find(paths.begin(), paths.end(), "misc") == paths.end())
      Files::instance().addSearchPath("misc");
  }
  test::HeadlessDirector stage;
};

TEST_F(LabelTest, TextHasTheSizeItIsDrawnAt) {
  Label* label = Label::create("Level 4", "", 32);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getString(), "Level 4");
  EXPECT_NE(label->getFontPath().find("DejaVuSans.ttf"), std::string::npos);
  const Size one = label->getContentSize();
  EXPECT_GT(one.width, 60);
  // One line of size 32 text is expected to be between one and two times the font size in height.
  EXPECT_GE(one.height, 32);
  EXPECT_LT(one.height, 64);

  label->setString("Level 4 of 10");
  EXPECT_GT(label->getContentSize().width, one.width);
  // Height comes from the font's line, not from the characters, so longer text on one line leaves
  // it unchanged.
  EXPECT_EQ(label->getContentSize().height, one.height);

  Label* bigger = Label::create("Level 4", "fonts/DejaVuSans-Bold.ttf", 64);
  ASSERT_TRUE(bigger);
  // Doubling the size should about double the width; 1.5 leaves room for the different, bold face.
  EXPECT_GT(bigger->getContentSize().width, one.width * 1.5f);
}

TEST_F(LabelTest, DrawsItsTextInItsColour) {
  Scene* scene = Scene::create();
  Label* label = Label::create("HELLO", "", 48);
  ASSERT_TRUE(label);
  label->setTextColor(Color4B{0, 255, 0, 255});
  label->setPosition(480, 320);
  scene->addChild(label);
  stage.director().runWithScene(scene);
  stage.frames(1);
  stage.director().drawScene();

  std::string rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(stage.director().getRenderer()->readPixels(rgba, width, height));
  const Size size = label->getContentSize();
  const auto greenPixels = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Four bytes a pixel, row after row: in a frame 960 wide, pixel (480, 320) starts at (320
        // * 960 + 480) * 4 = 1230720.
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        // The casts matter because char may be signed, which would turn a full 255 into -1. Faint
        // edge pixels with green at 128 or less are not counted.
        if (static_cast<uint8_t>(rgba[i + 1]) > 128 && static_cast<uint8_t>(rgba[i]) < 64) ++n;
      }
    return n;
  };
  // Inside the label's box (rows from the top: design y 320 is row 320).
  const int x0 = static_cast<int>(480 - size.width / 2),
            x1 = static_cast<int>(480 + size.width / 2);
  const int y0 = static_cast<int>(320 - size.height / 2),
            y1 = static_cast<int>(320 + size.height / 2);
  EXPECT_GT(greenPixels(x0, x1, y0, y1), 200);
  // Stopping two rows short of the box leaves room for rounding at its upper edge.
  EXPECT_EQ(greenPixels(0, 960, 0, y0 - 2), 0) << "nothing above the box";
}

TEST_F(LabelTest, EmptyTextHasNoWidth) {
  Label* label = Label::create("", "", 24);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getContentSize().width, 0);
  label->setString("A");
  EXPECT_GT(label->getContentSize().width, 0);
}

TEST_F(LabelTest, MissingFontFallsBackToTheBundledOne) {
  Label* label = Label::create("Hi", "fonts/NoSuchFont.ttf", 24);
  ASSERT_TRUE(label);
  // The path names the font really used, not the one asked for.
  EXPECT_NE(label->getFontPath().find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_GT(label->getContentSize().width, 0);
}

// The system's fonts first; the game's own copies where the system has none (the source tree on
// a machine without the font package, the phone).
TEST_F(LabelTest, FontsComeFromTheSystemFolderThenTheAssets) {
  const std::string system = Label::systemFontFolder();
  ASSERT_FALSE(system.empty());
  // Just the file name of the requested font is looked up in the system folder. A name missing
  // there gives the system's default font, while an absent or empty folder leads to the assets.
  const struct {
    std::string folder;
    std::string font;
    std::string found;
  } cases[] = {
      {system, "fonts/DejaVuSans-Bold.ttf", system + "/DejaVuSans-Bold.ttf"},
      {system, "", system + "/DejaVuSans.ttf"},
      {system, "fonts/NoSuchFont.ttf", system + "/DejaVuSans.ttf"},
      {"/nonexistent/fonts", "fonts/DejaVuSans-Bold.ttf",
       Files::instance().fullPathFor("fonts/DejaVuSans-Bold.ttf")},
      {"/nonexistent/fonts", "", Files::instance().fullPathFor(Label::kDefaultFont)},
      {"", "fonts/DejaVuSans.ttf", Files::instance().fullPathFor(Label::kDefaultFont)},
  };
  for (const auto& c : cases) {
    Label::setSystemFontFolder(c.folder);
    Label* label = Label::create("Hi", c.font, 24);
    ASSERT_TRUE(label) << c.folder << " " << c.font;
    EXPECT_EQ(label->getFontPath(), c.found) << c.folder << " " << c.font;
    EXPECT_GT(label->getContentSize().width, 0);
  }
  // The folder is a static setting, so the value saved at the start is restored for later tests.
  Label::setSystemFontFolder(system);
  // Shows that the asset paths expected above lie in the source tree and so differ from a system
  // font.
  EXPECT_NE(Files::instance().fullPathFor(Label::kDefaultFont).find(BW_SOURCE_DIR),
            std::string::npos);
}

TEST_F(LabelTest, UnusableSizeGivesNull) {
  EXPECT_EQ(Label::create("Hi", "", 0), nullptr);
  EXPECT_EQ(Label::create("Hi", "", -5), nullptr);
}

}  // namespace
}  // namespace bw
