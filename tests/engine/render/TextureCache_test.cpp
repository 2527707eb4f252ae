/*
 * Checks that the shared texture cache decodes a picture once, drops the ones no node holds, and
 * answers null for files it can't read. Before each test the fixture writes two real 4 by 4
 * pictures, which the tests load directly or through a sprite. The cache is one instance for the
 * whole process, so it is emptied before and after each test. Where the tests drop textures, they
 * first drain the autorelease pool, so that temporary references don't count as holders.
 */
#include "render/TextureCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Pictures.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/CapturedLog.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"

namespace bw {
namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextureCache::instance().removeAllTextures();
    folder = test::makeTempSubdir("pictures");
    for (const char* name : {"kept.png", "dropped.png"}) {
      ASSERT_TRUE(test::writePicture(folder + "/" + name, 4, 4,
                                     [](int x, int y) { return test::quadrantColour(x, y, 2); }));
    }
    logLines.clear();  // only what the test itself does
  }
  void TearDown() override { TextureCache::instance().removeAllTextures(); }

  // Members are destroyed after TearDown, so the cache is emptied while the director is still
  // there.
  test::HeadlessDirector headless;
  std::string folder;
  test::CapturedLog logLines;
};

TEST_F(TextureCacheTest, APictureIsDecodedOnceAndSharedByName) {
  Texture* first = TextureCache::instance().addImage(folder + "/kept.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getWidth(), 4);
  EXPECT_EQ(first->getHeight(), 4);
  EXPECT_EQ(TextureCache::instance().addImage(folder + "/kept.png"), first);
  EXPECT_EQ(TextureCache::instance().size(), 1u);
}

TEST_F(TextureCacheTest, DroppingUnusedKeepsWhatANodeHolds) {
  auto& cache = TextureCache::instance();
  Sprite* holder = Sprite::create(folder + "/kept.png");
  ASSERT_NE(holder, nullptr);
  // Our own reference carries the sprite, and with it the texture, over the drain below.
  holder->retain();
  ASSERT_NE(cache.addImage(folder + "/dropped.png"), nullptr);
  AutoreleasePool::instance().drain();
  ASSERT_EQ(cache.size(), 2u);

  cache.removeUnusedTextures();
  EXPECT_EQ(cache.size(), 1u);
  // The same pointer shows that the survivor is kept.png and that it wasn't decoded again.
  EXPECT_EQ(cache.addImage(folder + "/kept.png"), holder->getTexture());
  EXPECT_EQ(cache.size(), 1u);
  holder->release();
}

TEST_F(TextureCacheTest, DroppingAllLeavesNodesTheirPictures) {
  auto& cache = TextureCache::instance();
  Scene* scene = Scene::create();
  headless.director().runWithScene(scene);
  Sprite* sprite = Sprite::create(folder + "/kept.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setScale(20);
  sprite->setPosition(100, 100);  // x 60..140, y 60..140
  scene->addChild(sprite);
  ASSERT_NE(cache.addImage(folder + "/dropped.png"), nullptr);
  AutoreleasePool::instance().drain();

  cache.removeAllTextures();
  EXPECT_EQ(cache.size(), 0u);
  headless.director().drawScene();
  const test::Frame frame = test::Frame::read(*headless.director().getRenderer());
  // Frame rows count down from the top: row 520 is y 640 - 520 = 120, so this point lies in the
  // sprite's upper left quarter.
  EXPECT_TRUE(test::near(frame.at(80, 520), {255, 0, 0, 255})) << test::describe(frame.at(80, 520));
  // Asked for again, the picture is decoded afresh.
  Texture* again = cache.addImage(folder + "/kept.png");
  ASSERT_NE(again, nullptr);
  // The sprite still holds the old texture, so its address can't have been reused and the
  // comparison means something.
  EXPECT_NE(again, sprite->getTexture());
}

TEST_F(TextureCacheTest, MissingAndBrokenPicturesAnswerNullAndSaySo) {
  auto& cache = TextureCache::instance();
  EXPECT_EQ(cache.addImage("no-such-picture.png"), nullptr);
  EXPECT_TRUE(logLines.has("no-such-picture.png"));

  const std::string broken = folder + "/broken.png";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // cache reads it.
  std::ofstream(broken) << "this is not a picture";
  EXPECT_EQ(cache.addImage(broken), nullptr);
  EXPECT_TRUE(logLines.has("broken.png"));
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(Sprite::create(broken), nullptr);
}

TEST_F(TextureCacheTest, APictureOutlivingItsWindowIsReleasedSafely) {
  // The tests' video driver is SDL's dummy one: a real window renderer without a display.
  View::setHeadless(false);
  View* window = View::create("closing");
  ASSERT_NE(window, nullptr);
  window->retain();
  // GTEST_SKIP returns from the test at once, so the reference taken above has to be given back
  // first.
  if (window->isOffscreen()) {
    window->release();
    GTEST_SKIP() << "no window could be opened";
  }
  RefPtr<Texture> picture(window->getRenderer()->createTextureFromFile(folder + "/kept.png"));
  ASSERT_TRUE(picture);
  // Takes away the pool's references, so that the release below is the window's last.
  AutoreleasePool::instance().drain();
  window->release();  // the window, its renderer and its SDL textures go

  // Drawn elsewhere, it draws nothing (and says so once) rather than touch the dead renderer.
  Renderer& offscreen = *headless.director().getRenderer();
  offscreen.beginFrame({0, 0, 0, 255});
  offscreen.drawTexture(picture.get(), Rect(0, 0, 4, 4), Size(960, 640),
                        AffineTransform::identity(), {255, 255, 255, 255});
  offscreen.endFrame();
  const test::Frame frame = test::Frame::read(offscreen);
  EXPECT_TRUE(test::near(frame.at(480, 320), {0, 0, 0, 255}));
  EXPECT_TRUE(logLines.has("kept.png"));
  picture.reset();  // must not crash
}

}  // namespace
}  // namespace bw
