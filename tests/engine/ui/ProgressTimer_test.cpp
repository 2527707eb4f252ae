/*
 * Checks a ProgressTimer of type Bar in three ways: the percentage as a ProgressTo action advances
 * it, the pixels it draws and the rectangle it reports as uncovered. The helpers make a 200 x 100
 * sprite of one colour and turn it into a bar that grows from the left. Tests that run actions or
 * draw share a fixture with a running scene, while the geometry test needs just a director,
 * because the sprite's texture comes from that director's renderer.
 */
#include "ui/ProgressTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/HeadlessDirector.h"
#include "ui/ProgressTo.h"

namespace bw {
namespace {

// A 200 x 100 picture of one colour.
Sprite* solidSprite(const Color4B& colour) {
  // 200 * 100 pixels of four bytes, 80000 in all, in the order red, green, blue, alpha.
  std::vector<uint8_t> pixels(200 * 100 * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = colour.r;
    pixels[i + 1] = colour.g;
    pixels[i + 2] = colour.b;
    pixels[i + 3] = colour.a;
  }
  Renderer* renderer = Director::instance().getRenderer();
  // Without a renderer the result is null, which ProgressTimer::create also answers with null, so
  // the caller's ASSERT_TRUE reports it.
  if (!renderer) return nullptr;
  Texture* texture = renderer->createTextureFromPixels(200, 100, pixels.data(), "bar");
  return texture ? Sprite::createWithTexture(texture) : nullptr;
}

// The bar of the ad loading screen: fills from the left edge rightwards.
ProgressTimer* loadingBar() {
  ProgressTimer* bar = ProgressTimer::create(solidSprite({255, 0, 0, 255}));
  if (!bar) return nullptr;
  bar->setType(ProgressTimer::Type::Bar);
  // Midpoint x 0 pins the left edge. The rate (1, 0) below lets the width follow the percentage
  // while the height stays full.
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPercentage(0);
  return bar;
}

class ProgressTimerTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    stage.director().runWithScene(scene);
    stage.frames(1);
  }
  test::HeadlessDirector stage;
  Scene* scene = nullptr;
};

TEST_F(ProgressTimerTest, ProgressToFillsOnTheFixedClock) {
  ProgressTimer* bar = loadingBar();
  ASSERT_TRUE(bar);
  scene->addChild(bar);
  bar->runAction(ProgressTo::create(2, 100));
  stage.seconds(1);
  // Half of the two seconds gives 50. The clock runs at 30 frames a second, so one frame moves the
  // bar 100 / 60, and the tolerance allows for one frame.
  EXPECT_NEAR(bar->getPercentage(), 50, 100.0 / 60 + 0.01);
  stage.seconds(1);
  // One more frame gives the action room to reach its end and be removed.
  stage.frames(1);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressTimerTest, ProgressToStartsFromTheCurrentPercentage) {
  ProgressTimer* bar = loadingBar();
  ASSERT_TRUE(bar);
  scene->addChild(bar);
  bar->setPercentage(40);
  bar->runAction(ProgressTo::create(1, 100));
  stage.frames(15);
  // 15 frames are half a second: 40 + 0.5 * 60 = 70, with one frame worth 2. The 20 frames after
  // that run past the full second.
  EXPECT_NEAR(bar->getPercentage(), 70, 2.1);
  stage.frames(20);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

// Whether the offscreen frame is red at a design point (the view is 960 x 640 pixels).
bool redAt(const std::string& rgba, int width, int x, int designY) {
  // Design y counts from the bottom and pixel rows from the top, so y 365 is row 275.
  const size_t i = (static_cast<size_t>(640 - designY) * width + x) * 4;
  return static_cast<uint8_t>(rgba[i]) > 200 && static_cast<uint8_t>(rgba[i + 1]) < 50;
}

TEST_F(ProgressTimerTest, BarDrawsOnlyTheUncoveredPart) {
  ProgressTimer* bar = loadingBar();
  ASSERT_TRUE(bar);
  bar->setPosition(480, 320);  // spans x 380..580, y 270..370
  scene->addChild(bar);

  struct Case {
    float percentage;
    std::vector<int> redX, clearX;
  };
  // At 50 the red part spans x 380..480, so 475 is red and 485 is clear. At 100 the clear points
  // lie just outside the bar.
  for (const Case& c : {Case{50, {385, 430, 475}, {485, 530, 575}}, Case{0, {}, {385, 480, 575}},
                        Case{100, {385, 480, 575}, {370, 590}}}) {
    SCOPED_TRACE(c.percentage);
    bar->setPercentage(c.percentage);
    stage.director().drawScene();
    std::string rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(stage.director().getRenderer()->readPixels(rgba, width, height));
    ASSERT_EQ(width, 960);
    for (int x : c.redX) {
      EXPECT_TRUE(redAt(rgba, width, x, 320)) << "x " << x;
      EXPECT_TRUE(redAt(rgba, width, x, 275)) << "full height, x " << x;
      EXPECT_TRUE(redAt(rgba, width, x, 365)) << "full height, x " << x;
    }
    for (int x : c.clearX) EXPECT_FALSE(redAt(rgba, width, x, 320)) << "x " << x;
  }
}

TEST(ProgressTimer, UncoveredPartFollowsMidpointAndRate) {
  test::HeadlessDirector stage;
  struct Case {
    Vec2 midpoint, rate;
    float percentage;
    Rect shown;
  };
  // The expected width is 200 * (1 - rate * (1 - percentage / 100)), and the midpoint shares out
  // what is left over. From the right at 25 the width is 50, and 1 * (200 - 50) puts its left edge
  // at 150. Height works the same way with 100.
  for (const Case& c : {
           Case{{0, 0.5f}, {1, 0}, 50, {0, 0, 100, 100}},      // from the left
           Case{{1, 0.5f}, {1, 0}, 25, {150, 0, 50, 100}},     // from the right
           Case{{0.5f, 0}, {0, 1}, 50, {0, 0, 200, 50}},       // from the bottom up
           Case{{0.5f, 0.5f}, {1, 1}, 50, {50, 25, 100, 50}},  // out of the middle
           Case{{0, 0.5f}, {1, 0}, 150, {0, 0, 200, 100}},     // clamped to 100
           Case{{0, 0.5f}, {1, 0}, -10, {0, 0, 0, 100}},       // clamped to 0
       }) {
    ProgressTimer* bar = ProgressTimer::create(solidSprite({0, 0, 255, 255}));
    ASSERT_TRUE(bar);
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    EXPECT_EQ(bar->getUncoveredRect(), c.shown) << c.percentage;
  }
}

TEST(ProgressTimer, NeedsASprite) { EXPECT_EQ(ProgressTimer::create(nullptr), nullptr); }

}  // namespace
}  // namespace bw
