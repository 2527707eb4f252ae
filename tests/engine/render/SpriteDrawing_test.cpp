// A known picture drawn offscreen through the real PNG decoder, read back pixel by pixel.
#include <gtest/gtest.h>

#include <string>

#include "Pictures.h"
#include "render/Renderer.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"

namespace bw {
namespace {

// Draws a picture of four coloured quadrants, and a few plain shapes, into offscreen frames and
// checks chosen pixels against colours worked out by hand. The fixture puts one sprite into a
// running scene; a test then changes nodes, calls draw() and probes the frame it returns. Design
// points count y upwards and frame rows count down, so at the default size a row is 640 minus y.
// The view and renderer tests at the end build their own offscreen views and need no scene.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class SpriteDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 8 x 8 pixels, 4 x 4 a quadrant; at scale 10 each quadrant is 40 x 40 points.
    picture = test::tempDir() + "/quadrants.png";
    // Red is top left, green top right, blue bottom left and white bottom right. All four differ,
    // so a turned or mirrored picture shows in the probes.
    ASSERT_TRUE(test::writePicture(picture, 8, 8,
                                   [](int x, int y) { return test::quadrantColour(x, y, 4); }));
    scene = Scene::create();
    headless.director().runWithScene(scene);
    sprite = Sprite::create(picture);
    ASSERT_NE(sprite, nullptr);
    // 8 pixels at scale 10 make 80 points a side, centred on the position.
    sprite->setScale(10);
    sprite->setPosition(200, 100);  // covers x 160..240, y 60..140 in design points
    scene->addChild(sprite);
  }
  void TearDown() override {
    // Undoes the 1080 by 720 frame that one test sets; the pixel positions in the other tests
    // assume 960 by 640.
    if (View* view = headless.director().getView()) view->setFrameSize(960, 640);
  }

  // Renders the scene as it stands now, so a change to a node shows only in a frame drawn after
  // it.
  test::Frame draw() {
    headless.director().drawScene();
    return test::Frame::read(*headless.director().getRenderer());
  }

  test::HeadlessDirector headless;
  std::string picture;
  Scene* scene = nullptr;
  Sprite* sprite = nullptr;
};

// A braced colour must be wrapped in parentheses by the caller, or the preprocessor splits it at
// its commas. Being a macro, it reports the line of the probe that failed.
#define EXPECT_PIXEL(frame, x, y, colour)                                               \
  EXPECT_TRUE(test::near((frame).at(x, y), colour))                                     \
      << "pixel (" << (x) << ", " << (y) << ") is " << test::describe((frame).at(x, y)) \
      << ", expected " << test::describe(colour)

TEST_F(SpriteDrawingTest, ThePictureStandsUprightWithTheOriginAtTheBottomLeft) {
  const test::Frame frame = draw();
  ASSERT_EQ(frame.width, 960);
  ASSERT_EQ(frame.height, 640);
  // Design y 60..140 is pixel rows 500..580: near the bottom of the frame, top of picture on top.
  EXPECT_PIXEL(frame, 180, 520, kRed);
  // The quadrants meet at x 200 and row 540, which is 640 - 100.
  EXPECT_PIXEL(frame, 220, 520, kGreen);
  EXPECT_PIXEL(frame, 180, 560, kBlue);
  EXPECT_PIXEL(frame, 220, 560, kWhite);
  // Just outside each edge: the cleared frame.
  EXPECT_PIXEL(frame, 155, 520, kBlack);
  EXPECT_PIXEL(frame, 245, 560, kBlack);
  EXPECT_PIXEL(frame, 180, 495, kBlack);
  EXPECT_PIXEL(frame, 220, 585, kBlack);
  // Just inside them: the picture.
  EXPECT_PIXEL(frame, 162, 502, kRed);
  EXPECT_PIXEL(frame, 237, 577, kWhite);
}

TEST_F(SpriteDrawingTest, RotationTurnsClockwiseAroundTheAnchor) {
  // A quarter turn clockwise carries blue from bottom left to top left and red from top left to
  // top right. The square is centred on its anchor, so it still covers the same pixels and the
  // probes stay where they were.
  sprite->setRotation(90);
  const test::Frame frame = draw();
  EXPECT_PIXEL(frame, 180, 520, kBlue);
  EXPECT_PIXEL(frame, 220, 520, kRed);
  EXPECT_PIXEL(frame, 220, 560, kGreen);
  EXPECT_PIXEL(frame, 180, 560, kWhite);
}

TEST_F(SpriteDrawingTest, ScaleAndAnchorPlaceThePicture) {
  sprite->setScale(5, 20);  // 40 x 160 points
  // Puts the picture's bottom-left corner on the position instead of its middle. The quadrants
  // then meet at x 320 and row 360.
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(300, 200);  // x 300..340, y 200..360: rows 280..440
  const test::Frame frame = draw();
  EXPECT_PIXEL(frame, 310, 300, kRed);
  EXPECT_PIXEL(frame, 330, 300, kGreen);
  EXPECT_PIXEL(frame, 310, 420, kBlue);
  EXPECT_PIXEL(frame, 330, 420, kWhite);
  EXPECT_PIXEL(frame, 345, 420, kBlack);
  EXPECT_PIXEL(frame, 310, 275, kBlack);
}

TEST_F(SpriteDrawingTest, FlippedSpritesMirrorLeftAndRight) {
  // Only left and right change places; red and green stay above blue and white.
  sprite->setFlippedX(true);
  const test::Frame frame = draw();
  EXPECT_PIXEL(frame, 180, 520, kGreen);
  EXPECT_PIXEL(frame, 220, 520, kRed);
  EXPECT_PIXEL(frame, 180, 560, kWhite);
  EXPECT_PIXEL(frame, 220, 560, kBlue);
}

TEST_F(SpriteDrawingTest, ASubRectangleShowsOnlyThatPart) {
  // The rectangle is in picture pixels with y from the top: x 4 to 8, all 8 rows.
  Sprite* part = Sprite::create(picture, Rect(4, 0, 4, 8));  // the right half: green over white
  ASSERT_NE(part, nullptr);
  part->setScale(10);
  // Centred on its own 40 by 80 points, not on the 80 by 80 of the whole picture.
  part->setPosition(600, 300);  // x 580..620, y 260..340: rows 300..380
  scene->addChild(part);
  const test::Frame frame = draw();
  EXPECT_PIXEL(frame, 590, 320, kGreen);
  EXPECT_PIXEL(frame, 610, 320, kGreen);
  EXPECT_PIXEL(frame, 590, 360, kWhite);
  EXPECT_PIXEL(frame, 625, 360, kBlack);
}

TEST_F(SpriteDrawingTest, TintAndOpacityShadeThePicture) {
  struct Case {
    Color3B tint;
    uint8_t opacity;
    Color4B red, white;  // the red and white quadrants over the black frame
  };
  // Tint multiplies each channel, and opacity then mixes with the black frame. White tinted (255,
  // 128, 0) gives just that, while red has no green to keep and stays red. At opacity 128 white
  // becomes 255 * 128 / 255 = 128, and a tint without red turns the red quadrant black.
  const Case cases[] = {
      {{255, 255, 255}, 255, kRed, kWhite},
      {{255, 128, 0}, 255, {255, 0, 0, 255}, {255, 128, 0, 255}},
      {{255, 255, 255}, 128, {128, 0, 0, 255}, {128, 128, 128, 255}},
      {{0, 255, 255}, 128, kBlack, {0, 128, 128, 255}},
      {{255, 255, 255}, 0, kBlack, kBlack},
  };
  for (const Case& c : cases) {
    // The probes below sit on the same lines for each case, so the trace tells which one failed.
    SCOPED_TRACE("tint " + test::describe({c.tint.r, c.tint.g, c.tint.b, 255}) + " opacity " +
                 std::to_string(c.opacity));
    // Tint and opacity are both set on each pass, so no case inherits from the one before.
    sprite->setColor(c.tint);
    sprite->setOpacity(c.opacity);
    const test::Frame frame = draw();
    EXPECT_PIXEL(frame, 180, 520, c.red);
    EXPECT_PIXEL(frame, 220, 560, c.white);
  }
}

TEST_F(SpriteDrawingTest, ParentsPassTheirOpacityToTheirChildren) {
  Node* holder = Node::create();
  scene->addChild(holder);
  sprite->removeFromParent();
  // The holder is neither moved nor scaled, so the sprite covers the same pixels as before.
  holder->addChild(sprite);
  holder->setOpacity(128);
  const test::Frame frame = draw();
  // The sprite's own opacity is still full, so the parent's 128 alone halves white over black.
  EXPECT_PIXEL(frame, 220, 560, (Color4B{128, 128, 128, 255}));
}

TEST_F(SpriteDrawingTest, AdditiveBlendingAddsToWhatIsBelow) {
  const std::string grey = test::tempDir() + "/grey.png";
  ASSERT_TRUE(test::writePicture(grey, 2, 2, [](int, int) { return Color4B{100, 100, 100, 255}; }));
  Sprite* below = Sprite::create(grey);
  ASSERT_NE(below, nullptr);
  // 2 pixels at scale 100 make 200 points: x 100 to 300, rows 440 to 640, wider than the sprite on
  // each side.
  below->setScale(100);
  below->setPosition(200, 100);
  // The order of -1 puts it under the sprite although it is added later.
  scene->addChild(below, -1);

  test::Frame frame = draw();
  // Without additive blending the opaque sprite hides the grey.
  EXPECT_PIXEL(frame, 180, 520, kRed);
  EXPECT_PIXEL(frame, 100, 520, (Color4B{100, 100, 100, 255}));

  sprite->setAdditiveBlending(true);
  frame = draw();
  // Channels are added and stop at 255: red 255 + 100 stays 255, green and blue 0 + 100 give 100.
  EXPECT_PIXEL(frame, 180, 520, (Color4B{255, 100, 100, 255}));
  EXPECT_PIXEL(frame, 180, 560, (Color4B{100, 100, 255, 255}));
}

TEST_F(SpriteDrawingTest, AnotherFrameSizeStretchesTheDesignAreaToFit) {
  View* view = headless.director().getView();
  ASSERT_NE(view, nullptr);
  view->setFrameSize(1080, 720);  // 1.125 pixels a point both ways
  sprite->setPosition(480, 320);  // x 440..520, y 280..360: pixels x 495..585, rows 315..405
  const test::Frame frame = draw();
  ASSERT_EQ(frame.width, 1080);
  ASSERT_EQ(frame.height, 720);
  // The design centre (480, 320) lands on pixel (540, 360), where the quadrants meet.
  EXPECT_PIXEL(frame, 517, 337, kRed);
  EXPECT_PIXEL(frame, 562, 337, kGreen);
  EXPECT_PIXEL(frame, 517, 382, kBlue);
  EXPECT_PIXEL(frame, 562, 382, kWhite);
  EXPECT_PIXEL(frame, 490, 337, kBlack);
  EXPECT_PIXEL(frame, 590, 382, kBlack);
  EXPECT_PIXEL(frame, 517, 310, kBlack);
  EXPECT_PIXEL(frame, 562, 410, kBlack);
}

TEST(ViewTest, HeadlessViewsAreOffscreenWithTheDefaultFrameSize) {
  // These settings are static and read when a view is created, so they must come before create().
  View::setHeadless(true);
  View::setDefaultFrameSize(1080, 720);
  RefPtr<View> view(View::create("thisGame"));
  // Put back before the first ASSERT, which would leave the test on failure and let the settings
  // reach later tests.
  View::setDefaultFrameSize(960, 640);
  View::setHeadless(false);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->isOffscreen());
  EXPECT_EQ(view->windowHandle(), nullptr);
  EXPECT_EQ(view->getName(), "thisGame");
  EXPECT_EQ(view->getFrameSize(), Size(1080, 720));
  EXPECT_EQ(view->getRenderer()->getPixelSize(), Size(1080, 720));
}

TEST(ViewTest, ABadFrameSizeIsRefusedAndTheOldOneKept) {
  RefPtr<View> view(View::createOffscreen("small", 64, 32));
  ASSERT_TRUE(view);
  // One bad side is enough: the height of 100 is not taken either.
  view->setFrameSize(0, 100);
  view->setFrameSize(-5, -5);
  EXPECT_EQ(view->getFrameSize(), Size(64, 32));
  EXPECT_EQ(view->getRenderer()->getPixelSize(), Size(64, 32));
}

TEST(RendererTest, RectanglesAndTrianglesFillInDesignPoints) {
  RefPtr<View> view(View::createOffscreen("shapes", 96, 64));
  ASSERT_TRUE(view);
  view->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);  // 10 points a pixel
  Renderer& renderer = *view->getRenderer();
  renderer.beginFrame({10, 20, 30, 255});
  renderer.drawRect(Rect(100, 100, 200, 100), AffineTransform::identity(), {0, 255, 0, 255});
  // Half-transparent white over the clear colour: a triangle with its right angle at (600, 0).
  const Vertex triangle[3] = {{{600, 0}, {255, 255, 255, 128}, {}},
                              {{900, 0}, {255, 255, 255, 128}, {}},
                              {{600, 300}, {255, 255, 255, 128}, {}}};
  // With no texture the vertex colours alone are drawn. Alpha 128 moves each level about half way
  // to white: 10 + 245 * 128 / 255 is 133, and 20 and 30 become 138 and 143.
  renderer.drawTriangles(nullptr, triangle, 3);
  renderer.endFrame();
  const test::Frame frame = test::Frame::read(renderer);
  ASSERT_EQ(frame.width, 96);
  ASSERT_EQ(frame.height, 64);
  // The rectangle: pixels x 10..30, rows 44..54.
  EXPECT_PIXEL(frame, 20, 49, kGreen);
  EXPECT_PIXEL(frame, 5, 49, (Color4B{10, 20, 30, 255}));
  EXPECT_PIXEL(frame, 20, 40, (Color4B{10, 20, 30, 255}));
  // The triangle: near its right angle, bottom left of pixels x 60..90, rows 34..64.
  EXPECT_PIXEL(frame, 62, 62, (Color4B{133, 138, 143, 255}));
  // Inside the triangle's bounding box but beyond its slanted side, so a filled box would fail
  // here.
  EXPECT_PIXEL(frame, 88, 36, (Color4B{10, 20, 30, 255}));
}

TEST(RendererTest, OffscreenViewsKeepTheirOwnPictures) {
  RefPtr<View> first(View::createOffscreen("first", 32, 32));
  RefPtr<View> second(View::createOffscreen("second", 48, 16));
  ASSERT_TRUE(first && second);
  first->getRenderer()->beginFrame({255, 0, 0, 255});
  first->getRenderer()->endFrame();
  second->getRenderer()->beginFrame({0, 0, 255, 255});
  second->getRenderer()->endFrame();
  // Read only after the second view has drawn, so a frame shared by both would show up as blue or
  // with the wrong size.
  const test::Frame a = test::Frame::read(*first->getRenderer());
  const test::Frame b = test::Frame::read(*second->getRenderer());
  ASSERT_EQ(a.width, 32);
  ASSERT_EQ(b.width, 48);
  EXPECT_PIXEL(a, 16, 16, kRed);
  EXPECT_PIXEL(b, 24, 8, kBlue);
}

TEST(RendererTest, AFrameReadBeforeAnyDrawingIsBlack) {
  RefPtr<View> view(View::createOffscreen("fresh", 16, 8));
  ASSERT_TRUE(view);
  // No beginFrame has run, yet reading must give a frame of full size.
  const test::Frame frame = test::Frame::read(*view->getRenderer());
  ASSERT_EQ(frame.width, 16);
  ASSERT_EQ(frame.height, 8);
  // Opposite corners, so the first and the last pixel of the frame are both checked.
  EXPECT_PIXEL(frame, 0, 0, kBlack);
  EXPECT_PIXEL(frame, 15, 7, kBlack);
}

}  // namespace
}  // namespace bw
