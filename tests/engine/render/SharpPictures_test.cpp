// The sharp set: a frame drawn at twice the design size loads the pictures drawn at twice the
// size, and the text from the font at the size it is drawn at; a design-size frame keeps the
// design-size set. Real bundled art, drawn offscreen and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pictures.h"
#include "base/Files.h"
#include "render/PictureSet.h"
#include "render/RenderDevice.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"
#include "ui/Label.h"

namespace bw {
namespace {

constexpr Color4B kBackground{20, 160, 90, 255};
// The house outline colour, #5b3a29.
constexpr Color4B kOutline{0x5b, 0x3a, 0x29, 255};

TEST(PictureSetTest, TheSharpSetSuitsFramesDrawnAtOneAndAHalfTimesOrMore) {
  const struct {
    float drawScale;
    int pictureScale;
  } cases[] = {{1.0f, 1}, {1.25f, 1}, {1.49f, 1}, {1.5f, 2}, {1.6875f, 2}, {2.0f, 2}, {2.5f, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(PictureSet::scaleFor(c.drawScale), c.pictureScale) << c.drawScale;
  }
}

TEST(PictureSetTest, OnlyABundledPackedPictureWithATwinIsSwapped) {
  const std::string root = Files::instance().root();
  const std::string home = TextureCache::findPicture("home.png");
  ASSERT_EQ(home, root + "/misc/home.bwp");
  int scale = 0;
  EXPECT_EQ(PictureSet::fileFor(home, 2, scale), root + "/hd/misc/home.bwp");
  EXPECT_EQ(scale, 2);
  EXPECT_EQ(PictureSet::fileFor(home, 1, scale), home);
  EXPECT_EQ(scale, 1);

  // A PNG (a download, a fixture), a picture outside the assets, one without a twin.
  const std::string outside = test::makeTempSubdir("loose") + "/picture.bwp";
  for (const std::string& path :
       {root + "/misc/home.png", outside, root + "/misc/no-such-picture.bwp"}) {
    EXPECT_EQ(PictureSet::fileFor(path, 2, scale), path);
    EXPECT_EQ(scale, 1) << path;
  }
}

class SharpPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextureCache::instance().removeAllTextures();
    scene = Scene::create();
    headless.director().runWithScene(scene);
  }
  void TearDown() override {
    headless.director().getView()->setFrameSize(960, 640);
    TextureCache::instance().removeAllTextures();
  }
  test::Frame draw() {
    headless.director().drawScene();
    return test::Frame::read(*headless.director().getRenderer());
  }
  Renderer& renderer() { return *headless.director().getRenderer(); }

  test::HeadlessDirector headless;
  Scene* scene = nullptr;
};

// How many pixels along row y, from x0 rightwards, lie between the background and the outline:
// the width of the outline's antialiased edge.
int edgeWidth(const test::Frame& frame, int x0, int y) {
  int x = x0;
  while (x < frame.width && test::near(frame.at(x, y), kBackground, 4)) ++x;
  int width = 0;
  while (x < frame.width && !test::near(frame.at(x, y), kOutline, 12)) {
    ++width;
    ++x;
  }
  return x < frame.width ? width : -1;
}

TEST_F(SharpPicturesTest, TheDesignSizeFrameKeepsTheDesignSizeSet) {
  Texture* home = TextureCache::instance().addImage("home.png");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->getPixelScale(), 1);
  EXPECT_EQ(home->getPath(), Files::instance().root() + "/misc/home.bwp");
}

TEST_F(SharpPicturesTest, ATwiceSizeFrameDrawsTheSharpPictureAtItsDesignSize) {
  // The design-size picture, as a twice-size frame would otherwise scale it up.
  RefPtr<Texture> design(RenderDevice::shared().loadTexture(TextureCache::findPicture("home.png")));
  ASSERT_TRUE(design);
  headless.director().getView()->setFrameSize(1920, 1280);
  ASSERT_FLOAT_EQ(renderer().getDrawScale(), 2.0f);
  Texture* sharp = TextureCache::instance().addImage("home.png");
  ASSERT_NE(sharp, nullptr);
  EXPECT_EQ(sharp->getPixelScale(), 2);
  EXPECT_EQ(sharp->getPixelWidth(), 180);
  // Sprites, touch areas and scene files see the same size in both sets.
  EXPECT_EQ(sharp->getWidth(), design->getWidth());
  EXPECT_EQ(sharp->getHeight(), design->getHeight());

  auto frameOf = [this](Texture* texture) {
    renderer().beginFrame(kBackground);
    const Rect source(0, 0, static_cast<float>(texture->getWidth()),
                      static_cast<float>(texture->getHeight()));
    renderer().drawTexture(texture, source, Size(90, 90), AffineTransform::translation(100, 100),
                           Color4B{255, 255, 255, 255});
    renderer().endFrame();
    return test::Frame::read(renderer());
  };
  const test::Frame scaled = frameOf(design.get());
  const test::Frame drawn = frameOf(sharp);
  ASSERT_EQ(drawn.width, 1920);
  // Same place: the button spans design x 100..190, frame x 200..380, in both.
  const int row = 1280 - 2 * 145;  // through the button's middle
  for (const test::Frame* frame : {&scaled, &drawn}) {
    EXPECT_TRUE(test::near(frame->at(198, row), kBackground, 4));
    EXPECT_FALSE(test::near(frame->at(215, row), kBackground, 4));
  }
  // The outer edge of the outline on the rows through the button's upper half, where the circle
  // runs aslant: scaled up, each of its antialiased pixels is two wide.
  int scaledEdge = 0, sharpEdge = 0;
  for (int y = row - 70; y < row; ++y) {
    scaledEdge += edgeWidth(scaled, 190, y);
    sharpEdge += edgeWidth(drawn, 190, y);
  }
  EXPECT_GT(scaledEdge, 70);
  EXPECT_LT(sharpEdge * 3, scaledEdge * 2)
      << "the outline's edge is as soft as the scaled picture's";
}

// The box of the pixels that differ from the frame's corner (the cleared background).
Rect inkBox(const test::Frame& frame) {
  const Color4B clear = frame.at(0, 0);
  int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (test::near(frame.at(x, y), clear, 0)) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
              static_cast<float>(y1 - y0 + 1));
}

TEST_F(SharpPicturesTest, TextIsDrawnFromTheFontAtTheDrawnSizeInTheSameBox) {
  Label* label = Label::create("Loading...", "", 40);
  ASSERT_NE(label, nullptr);
  label->setPosition(480, 320);
  scene->addChild(label);
  const Size box = label->getContentSize();
  const test::Frame design = draw();

  headless.director().getView()->setFrameSize(1920, 1280);
  const test::Frame sharp = draw();
  ASSERT_EQ(sharp.width, 1920);
  // Laid out at the design size all the same.
  EXPECT_EQ(label->getContentSize().width, box.width);
  EXPECT_EQ(label->getContentSize().height, box.height);

  // Not the design-size text scaled up: most of the text's pixels differ from their doubled
  // design-size pixel.
  const Rect small = inkBox(design);
  const Rect large = inkBox(sharp);
  ASSERT_GT(small.size.width, 100);
  int ink = 0, differing = 0;
  for (int y = static_cast<int>(large.minY()); y < static_cast<int>(large.maxY()); ++y) {
    for (int x = static_cast<int>(large.minX()); x < static_cast<int>(large.maxX()); ++x) {
      const Color4B doubled = design.at(x / 2, y / 2);
      if (test::near(sharp.at(x, y), sharp.at(0, 0), 0) && test::near(doubled, design.at(0, 0), 0))
        continue;
      ++ink;
      if (!test::near(sharp.at(x, y), doubled, 24)) ++differing;
    }
  }
  EXPECT_GT(differing * 4, ink) << differing << " of " << ink << " pixels differ";
  // In the same place: the ink lies where the doubled design-size ink lies, to a pixel or two.
  EXPECT_NEAR(large.minX(), 2 * small.minX(), 3);
  EXPECT_NEAR(large.maxX(), 2 * small.maxX(), 3);
  EXPECT_NEAR(large.minY(), 2 * small.minY(), 3);
  EXPECT_NEAR(large.maxY(), 2 * small.maxY(), 3);
}

// The software renderer's triangles overflow on a big picture turned on a big frame (the splash's
// rays on a phone-sized frame): such a quad is drawn in pieces, every pixel from the right place.
TEST(BigTurnedPictureTest, EachQuarterLandsWhereTheTurnTakesIt) {
  RefPtr<View> view(View::createOffscreen("big", 1920, 1280));
  ASSERT_TRUE(view);
  view->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
  Renderer& renderer = *view->getRenderer();
  constexpr int kSide = 1200;
  std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const Color4B c = test::quadrantColour(x, y, kSide / 2);
      uint8_t* pixel = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
      pixel[0] = c.r;
      pixel[1] = c.g;
      pixel[2] = c.b;
      pixel[3] = c.a;
    }
  }
  RefPtr<Texture> picture(renderer.createTextureFromPixels(kSide, kSide, rgba.data(), "quarters"));
  ASSERT_TRUE(picture);
  // 600 points a side, turned 30 degrees about the middle of the design area: its corners reach
  // past the frame's edges.
  const float side = 600;
  const AffineTransform world = AffineTransform::translation(480, 320) *
                                AffineTransform::rotation(30) *
                                AffineTransform::translation(-side / 2, -side / 2);
  renderer.beginFrame(Color4B{0, 0, 0, 255});
  renderer.drawTexture(picture.get(), Rect(0, 0, kSide, kSide), Size(side, side), world,
                       Color4B{255, 255, 255, 255});
  renderer.endFrame();
  const test::Frame frame = test::Frame::read(renderer);
  ASSERT_EQ(frame.width, 1920);
  // The middle of each quarter of the picture (top-left in the picture is top-left of the quad).
  const struct {
    float x, y;  // local points, y up
    int pictureX, pictureY;
  } quarters[] = {{150, 450, 0, 0},
                  {450, 450, kSide - 1, 0},
                  {150, 150, 0, kSide - 1},
                  {450, 150, kSide - 1, kSide - 1}};
  for (const auto& q : quarters) {
    const Vec2 design = world.apply({q.x, q.y});
    const int x = static_cast<int>(design.x * 2), y = static_cast<int>(1280 - design.y * 2);
    const Color4B expected = test::quadrantColour(q.pictureX, q.pictureY, kSide / 2);
    EXPECT_TRUE(test::near(frame.at(x, y), expected, 0))
        << "at (" << x << ", " << y << "): " << test::describe(frame.at(x, y)) << ", expected "
        << test::describe(expected);
  }
}

}  // namespace
}  // namespace bw
