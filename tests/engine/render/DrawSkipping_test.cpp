// Drawing leaves out what cannot show and copies opaque pictures without blending; the frame a
// player sees stays exactly the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Pictures.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"

namespace bw {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

// A sprite that counts the times it is asked to draw.
class CountingSprite : public Sprite {
 public:
  // Gives null when the picture can't be loaded, deleting the half-made sprite first; otherwise
  // the autorelease pool holds it, so callers don't delete it.
  static CountingSprite* create(const std::string& picture) {
    auto* sprite = new CountingSprite();
    if (!sprite->initWithFile(picture)) {
      delete sprite;
      return nullptr;
    }
    sprite->autorelease();
    return sprite;
  }
  // Counts, then passes the call on, so the sprite's pixels are those of a plain Sprite and a test
  // can check the count and the frame together.
  void draw(Renderer& renderer, const DrawState& state) override {
    ++draws;
    Sprite::draw(renderer, state);
  }
  int draws = 0;
};

// The name alone decides the path, so pictures of different colours within a test need different
// names or the later one overwrites the file.
std::string solidPicture(const std::string& name, Color4B colour) {
  const std::string path = test::tempDir() + "/" + name + ".png";
  test::writePicture(path, 8, 8, [=](int, int) { return colour; });
  return path;
}

class DrawSkippingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    headless.director().runWithScene(scene);
    // A red square of 80 x 80 points at x 160..240, y 60..140 (pixel rows 500..580).
    below = CountingSprite::create(solidPicture("skip-red", kRed));
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can use
    // the pointer unchecked.
    ASSERT_NE(below, nullptr);
    below->setScale(10);
    below->setPosition(200, 100);
    scene->addChild(below);
  }

  // The count restarts here, so afterwards below->draws tells about this one frame.
  test::Frame draw() {
    below->draws = 0;
    headless.director().drawScene();
    return test::Frame::read(*headless.director().getRenderer());
  }

  // An 8 x 8 picture stretched over the whole 960 x 640 design area.
  Sprite* addCover(const std::string& picture) {
    // 8 x 120 is 960 and 8 x 80 is 640, centred on the middle of the area. It is added after the
    // red square and so lies over it. On a failed load nothing is added and null comes back.
    Sprite* cover = Sprite::create(picture);
    if (!cover) return nullptr;
    cover->setScale(120, 80);
    cover->setPosition(480, 320);
    scene->addChild(cover);
    return cover;
  }

  test::HeadlessDirector headless;
  Scene* scene = nullptr;
  CountingSprite* below = nullptr;
};

// Compares exactly, with tolerance 0. As a macro it reports the line of the calling test; x and y
// are evaluated several times, so pass them without side effects. Rows count from the top while
// design y counts from the bottom: the red square's centre (200, 100) is pixel (200, 540).
#define EXPECT_PIXEL(frame, x, y, colour)                                               \
  EXPECT_TRUE(test::near((frame).at(x, y), colour, 0))                                  \
      << "pixel (" << (x) << ", " << (y) << ") is " << test::describe((frame).at(x, y)) \
      << ", expected " << test::describe(colour)

TEST_F(DrawSkippingTest, PicturesKnowWhetherAnyPixelLetsThroughWhatIsBelow) {
  const std::string almost = test::tempDir() + "/skip-almost.png";
  ASSERT_TRUE(test::writePicture(almost, 8, 8, [](int x, int y) {
    // The hardest case to notice: a single pixel, the last one in row order, and only one step
    // short of full alpha.
    return x == 7 && y == 7 ? Color4B{0, 255, 0, 254} : kGreen;
  }));
  Texture* opaque = TextureCache::instance().addImage(solidPicture("skip-green", kGreen));
  Texture* seeThrough = TextureCache::instance().addImage(almost);
  ASSERT_NE(opaque, nullptr);
  ASSERT_NE(seeThrough, nullptr);
  EXPECT_TRUE(opaque->isOpaque());
  EXPECT_FALSE(seeThrough->isOpaque());

  // A picture saved without an alpha channel at all.
  const std::string rgb = test::tempDir() + "/skip-rgb.png";
  // 24 bits in RGB24 leave no room for alpha, so the saved PNG has none and must count as opaque.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 10, 200, 30));
  ASSERT_EQ(IMG_SavePNG(surface, rgb.c_str()), 0);
  SDL_FreeSurface(surface);
  Texture* withoutAlpha = TextureCache::instance().addImage(rgb);
  ASSERT_NE(withoutAlpha, nullptr);
  EXPECT_TRUE(withoutAlpha->isOpaque());
}

TEST_F(DrawSkippingTest, AnOpaquePictureCopiedWithoutBlendingGivesTheBlendedPixels) {
  // The same green square twice over a grey ground, once as an opaque picture (copied) and once
  // with one see-through pixel in a corner (blended); tinted, faded and plain.
  const std::string almost = test::tempDir() + "/skip-almost-corner.png";
  ASSERT_TRUE(test::writePicture(almost, 8, 8, [](int x, int y) {
    // One transparent corner pixel is enough to make the whole picture not opaque, while the rest
    // has the same colour as the opaque one.
    return x == 0 && y == 0 ? Color4B{0, 200, 60, 0} : Color4B{0, 200, 60, 255};
  }));
  Sprite* ground = Sprite::create(solidPicture("skip-grey", {90, 90, 90, 255}));
  Sprite* copied = Sprite::create(solidPicture("skip-plain", {0, 200, 60, 255}));
  Sprite* blended = Sprite::create(almost);
  ASSERT_TRUE(ground && copied && blended);
  ground->setScale(120, 80);
  ground->setPosition(480, 320);
  // Level -1 puts the ground beneath the squares, though the red square from SetUp was added
  // earlier.
  scene->addChild(ground, -1);
  for (Sprite* square : {copied, blended}) {
    square->setScale(10);
    scene->addChild(square);
  }
  // Exactly 200 points apart at the same height, which lets the loop below compare x with x + 200.
  copied->setPosition(400, 300);
  blended->setPosition(600, 300);
  struct Case {
    Color3B tint;
    uint8_t opacity;
  };
  // Two cases at full opacity, one of them tinted, and two faded ones, where even an opaque
  // picture has to mix with the ground.
  for (const Case& c : {Case{{255, 255, 255}, 255}, Case{{200, 100, 255}, 255},
                        Case{{255, 255, 255}, 128}, Case{{128, 255, 64}, 40}}) {
    SCOPED_TRACE("opacity " + std::to_string(c.opacity));
    copied->setColor(c.tint);
    blended->setColor(c.tint);
    copied->setOpacity(c.opacity);
    blended->setOpacity(c.opacity);
    const test::Frame frame = draw();
    // Squares at x 360..440 and 560..640, y 260..340 (rows 300..380); pixel by pixel, away from
    // the see-through corner (the top-left 10 x 10 points).
    for (int y = 311; y < 380; y += 3) {
      for (int x = 371; x < 440; x += 3) {
        ASSERT_EQ(frame.at(x, y), frame.at(x + 200, y)) << "at (" << x << ", " << y << ")";
      }
    }
    // Equal squares prove little if both are wrong, so the colour itself is checked too. With tint
    // {200, 100, 255}, green is 200 * 100 / 255 = 78 and blue stays 60.
    if (c.opacity == 255) {
      const Color4B tinted{0, static_cast<uint8_t>(200 * c.tint.g / 255),
                           static_cast<uint8_t>(60 * c.tint.b / 255), 255};
      EXPECT_TRUE(test::near(frame.at(400, 340), tinted)) << test::describe(frame.at(400, 340));
    } else {
      // Column 300 lies left of the square and shows bare ground. A faded square must differ from
      // that and also from its full colour; at opacity 128 without tint, green lands near 145,
      // between 90 and 200.
      EXPECT_FALSE(test::near(frame.at(400, 340), frame.at(300, 340), 0)) << "the ground";
      EXPECT_FALSE(test::near(frame.at(400, 340), {0, 200, 60, 255}, 10)) << "shows through";
    }
  }
}

TEST_F(DrawSkippingTest, NodesAtOpacityZeroAreNotDrawn) {
  Node* holder = Node::create();
  scene->addChild(holder);
  // Moves the square under the holder, so that the opacity of a parent can hide it as well as its
  // own.
  below->removeFromParent();
  holder->addChild(below);
  struct Case {
    uint8_t holder, own;
    bool drawn;
  };
  // Opacity 1 is the lowest that still has to be drawn; the third case hides a fully opaque child
  // through its parent alone.
  for (const Case& c :
       {Case{255, 255, true}, Case{255, 0, false}, Case{0, 255, false}, Case{255, 1, true}}) {
    SCOPED_TRACE("holder " + std::to_string(c.holder) + " own " + std::to_string(c.own));
    holder->setOpacity(c.holder);
    below->setOpacity(c.own);
    const test::Frame frame = draw();
    EXPECT_EQ(below->draws, c.drawn ? 1 : 0);
    // The case with opacity 1 gets no pixel check, only the count, as it would be almost black.
    if (c.holder == 255 && c.own == 255) {
      EXPECT_PIXEL(frame, 200, 540, kRed);
    } else if (!c.drawn) {
      EXPECT_PIXEL(frame, 200, 540, kBlack);
    }
  }
}

TEST_F(DrawSkippingTest, NodesWhollyOutsideTheScreenAreNotDrawnAndEdgeOnesAre) {
  struct Case {
    const char* where;
    Vec2 position;  // the square is 80 x 80 points around it
    bool drawn;
  };
  // The square reaches 40 points each way from its position: at x -41 it spans -81..-1, outside,
  // and at -39 it spans -79..1, one point inside. On the far sides 1001 starts at 961, past 960,
  // and 681 starts at 641, past 640.
  for (const Case& c : {Case{"left", {-41, 300}, false}, Case{"right", {1001, 300}, false},
                        Case{"below", {500, -41}, false}, Case{"above", {500, 681}, false},
                        Case{"one point in on the left", {-39, 300}, true},
                        Case{"one point in at the top", {500, 679}, true}}) {
    SCOPED_TRACE(c.where);
    below->setPosition(c.position);
    const test::Frame frame = draw();
    EXPECT_EQ(below->draws, c.drawn ? 1 : 0);
  }
  below->setPosition(-39, 300);  // x -79..1: the first pixel column
  const test::Frame frame = draw();
  // Design y 300 is pixel row 640 - 300 = 340. Column 0 is covered and column 1 is already bare,
  // so the picture isn't shifted by being partly off screen.
  EXPECT_PIXEL(frame, 0, 340, kRed);
  EXPECT_PIXEL(frame, 1, 340, kBlack);
}

TEST_F(DrawSkippingTest, OnlyAnOpaquePictureOverTheWholeScreenHidesWhatIsBelowIt) {
  const std::string green = solidPicture("skip-cover", kGreen);
  const std::string holed = test::tempDir() + "/skip-cover-holed.png";
  ASSERT_TRUE(test::writePicture(holed, 8, 8, [](int x, int y) {
    // Each picture pixel covers 120 x 80 points, so column 1, row 6 leaves the hole that the red
    // must show through.
    return x == 1 && y == 6 ? Color4B{0, 0, 0, 0} : kGreen;  // over the red square
  }));
  // Each case looks at one pixel: what blending everything would show there.
  struct Case {
    const char* what;
    std::string picture;
    std::function<void(Sprite&)> change;
    // True when the square below must not be drawn at all. The pixel can't replace this check: in
    // "turned" it is green either way, yet the square still has to be drawn.
    bool hides;
    int x, y;
    Color4B shown;
  };
  const auto none = [](Sprite&) {};
  // The two turned rows fix that a rotated picture does not count as hiding, even when scaled up
  // to cover the corner. In the last two rows a shift of one point bares the last column, 959, or
  // the last row, 639. Additive green over red gives yellow.
  const Case cases[] = {
      {"plain", green, none, true, 200, 540, kGreen},
      {"tinted",
       green,
       [](Sprite& s) {
         s.setColor({0, 128, 255});
       },
       true,
       200,
       540,
       {0, 128, 0, 255}},
      {"flipped", green, [](Sprite& s) { s.setFlippedX(true); }, true, 200, 540, kGreen},
      {"larger than the screen", green, [](Sprite& s) { s.setScale(130, 90); }, true, 0, 0, kGreen},
      // The hole is at x 120..240, rows 480..560, over the red square.
      {"one see-through pixel", holed, none, false, 200, 530, kRed},
      {"faded to 254",
       green,
       [](Sprite& s) { s.setOpacity(254); },
       false,
       600,
       300,
       {0, 254, 0, 255}},
      {"additive",
       green,
       [](Sprite& s) { s.setAdditiveBlending(true); },
       false,
       200,
       540,
       {255, 255, 0, 255}},
      {"turned", green, [](Sprite& s) { s.setRotation(1); }, false, 200, 540, kGreen},
      {"turned and large enough", green,
       [](Sprite& s) {
         s.setRotation(1);
         s.setScale(150, 110);
       },
       false, 0, 0, kGreen},
      {"a point short on the right", green, [](Sprite& s) { s.setPosition(479, 320); }, false, 959,
       300, kBlack},
      {"a point short at the bottom", green, [](Sprite& s) { s.setPosition(480, 321); }, false, 200,
       639, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sprite* cover = addCover(c.picture);
    ASSERT_NE(cover, nullptr);
    // Runs after addCover has set scale and position, so a case may replace either.
    c.change(*cover);
    const test::Frame frame = draw();
    EXPECT_EQ(below->draws, c.hides ? 0 : 1);
    EXPECT_TRUE(test::near(frame.at(c.x, c.y), c.shown, 1))
        << "pixel (" << c.x << ", " << c.y << ") is " << test::describe(frame.at(c.x, c.y));
    // Without this the cover would stay for the next case and could hide the square there.
    cover->removeFromParent();
  }
}

// The counterpart of the test above: hiding may reach only what lies beneath the cover, so drawing
// must not stop at it.
TEST_F(DrawSkippingTest, WhatComesAfterTheHidingPictureIsStillDrawn) {
  Sprite* cover = addCover(solidPicture("skip-cover-under", kGreen));
  ASSERT_NE(cover, nullptr);
  below->removeFromParent();
  scene->addChild(below, 5);  // over the cover now
  const test::Frame frame = draw();
  EXPECT_EQ(below->draws, 1);
  EXPECT_PIXEL(frame, 200, 540, kRed);
  // Away from the red square, the cover itself must still be in the frame.
  EXPECT_PIXEL(frame, 600, 300, kGreen);
}

}  // namespace
}  // namespace bw
