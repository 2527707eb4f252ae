#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SceneTestSupport.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace bw {
namespace {

struct Centroid {
  double x = 0, y = 0;
  long count = 0;
};

// Where the pixels of one colour are in the last drawn frame.
template <typename Match>
Centroid findPixels(Match match) {
  std::string rgba;
  int width = 0, height = 0;
  Centroid c;
  Renderer* renderer = Director::instance().getRenderer();
  if (!renderer || !renderer->readPixels(rgba, width, height)) return c;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(rgba.data()) + (y * width + x) * 4;
      if (!match(p[0], p[1], p[2])) continue;
      c.x += x;
      c.y += y;
      ++c.count;
    }
  }
  if (c.count) {
    c.x /= static_cast<double>(c.count);
    c.y /= static_cast<double>(c.count);
  }
  return c;
}

bool isBlue(int r, int g, int b) { return b > 150 && r < 80 && g < 80; }
bool isRed(int r, int g, int b) { return r > 150 && g < 80 && b < 80; }
bool isGreen(int r, int g, int b) { return g > 150 && r < 80 && b < 80; }

// The level fixture holds the character "Girl" (a 40 x 60 blue body with an 8 x 8 red eye) from
// another file; that file's "Walk" carries the character 300 points to the right.
TEST(TimelineRenderTest, NamedAnimationVisiblyMovesTheNestedCharacter) {
  test::useSceneFixtures();
  test::HeadlessDirector headless;
  Director& director = headless.director();
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  Node* level = SceneFile::createNode("fx_level.csb");
  ASSERT_NE(level, nullptr);
  scene->addChild(level);
  Node* girl = level->getChildByName("Girl");
  ASSERT_NE(girl, nullptr);
  Timeline* timeline = SceneFile::createTimeline("fx_character.csb");
  ASSERT_NE(timeline, nullptr);
  girl->runAction(timeline);
  timeline->gotoFrameAndPause(0);
  headless.frames(1);

  director.drawScene();
  const Centroid bodyBefore = findPixels(isBlue);
  const Centroid eyeBefore = findPixels(isRed);
  const Centroid badgeBefore = findPixels(isGreen);
  ASSERT_GT(bodyBefore.count, 0) << "the offscreen renderer drew no character";
  ASSERT_GT(eyeBefore.count, 0);
  ASSERT_EQ(badgeBefore.count, 64);
  EXPECT_NEAR(bodyBefore.x, 220, 2);  // the body spans x 200 .. 240

  ASSERT_TRUE(timeline->play("Walk", false));
  headless.frames(5);  // a third of the way: timeline frame 31 of 21 .. 51
  director.drawScene();
  EXPECT_NEAR(findPixels(isBlue).x - bodyBefore.x, 100, 2);

  headless.frames(10);
  director.drawScene();
  const Centroid bodyAfter = findPixels(isBlue);
  const Centroid eyeAfter = findPixels(isRed);
  EXPECT_NEAR(bodyAfter.x - bodyBefore.x, 300, 2);
  EXPECT_NEAR(bodyAfter.y, bodyBefore.y, 1);
  EXPECT_NEAR(eyeAfter.x - eyeBefore.x, 300, 2);
  // The badge hangs on "Girl" itself, outside the walking "Main": it stays.
  const Centroid badgeAfter = findPixels(isGreen);
  EXPECT_EQ(badgeAfter.count, 64);
  EXPECT_NEAR(badgeAfter.x, badgeBefore.x, 0.5);

  // Kept for people to look at: the character after its walk.
  const std::string shot =
      (std::filesystem::temp_directory_path() / "brindlewood-timeline-walk.png").string();
  std::filesystem::remove(shot);
  bool written = false;
  captureScreen(shot, [&](bool success, const std::string&) { written = success; });
  for (int i = 0; i < 3 && !written; ++i) headless.frames(1);
  EXPECT_TRUE(written);
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace bw
