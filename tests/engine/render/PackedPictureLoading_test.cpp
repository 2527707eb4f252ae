// Packed pictures through the texture cache: decoded off the main thread, finished at moments
// that do not depend on the threads, drawn exactly as the PNG they were made from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pictures.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "support/CapturedLog.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"

namespace bw {
namespace {

constexpr int kSide = 16;

// Premultiplied pixels over the whole range of alpha, and the straight ones they stand for.
void gradient(std::vector<uint8_t>& premultiplied, std::vector<uint8_t>& straight) {
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const int a = (y * kSide + x) * 255 / (kSide * kSide - 1);
      const int p[3] = {x * a / (kSide - 1), (kSide - 1 - x) * a / (kSide - 1), a / 3};
      for (int c = 0; c < 3; ++c) {
        premultiplied.push_back(static_cast<uint8_t>(p[c]));
        straight.push_back(static_cast<uint8_t>(a ? (p[c] * 255 + a / 2) / a : 0));
      }
      premultiplied.push_back(static_cast<uint8_t>(a));
      straight.push_back(static_cast<uint8_t>(a));
    }
  }
}

class PackedPictureLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextureCache::instance().removeAllTextures();
    folder = test::makeTempSubdir("packed");
    std::vector<uint8_t> premultiplied, straight;
    gradient(premultiplied, straight);
    ASSERT_TRUE(test::writeFile(folder + "/glass.bwp",
                                test::packedLiterals(kSide, kSide, premultiplied, true)));
    ASSERT_TRUE(test::writePicture(folder + "/glass-as-png.png", kSide, kSide, [&](int x, int y) {
      const size_t i = static_cast<size_t>(y * kSide + x) * 4;
      return Color4B{straight[i], straight[i + 1], straight[i + 2], straight[i + 3]};
    }));
    // An opaque picture, and the PNG without an alpha channel it stands for.
    std::vector<uint8_t> sky;
    for (int k = 0; k < kSide * kSide; ++k)
      sky.insert(sky.end(), {uint8_t(k), uint8_t(255 - k), 90, 255});
    ASSERT_TRUE(
        test::writeFile(folder + "/sky.bwp", test::packedLiterals(kSide, kSide, sky, true)));
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    for (int k = 0; k < kSide * kSide; ++k) {
      auto* row = static_cast<uint8_t*>(rgb->pixels) + (k / kSide) * rgb->pitch + (k % kSide) * 3;
      row[0] = sky[k * 4], row[1] = sky[k * 4 + 1], row[2] = sky[k * 4 + 2];
    }
    ASSERT_EQ(IMG_SavePNG(rgb, (folder + "/sky-as-png.png").c_str()), 0);
    SDL_FreeSurface(rgb);
    std::vector<uint8_t> solid(4 * 4 * 4, 200);
    for (size_t k = 3; k < solid.size(); k += 4) solid[k] = 255;
    ASSERT_TRUE(test::writeFile(folder + "/solid.bwp", test::packedLiterals(4, 4, solid, true)));
    logLines.clear();  // only what the test itself does
  }
  void TearDown() override { TextureCache::instance().removeAllTextures(); }
  // The picture drawn big, tinted and faded, over a grey ground; or only faded, one to one (the
  // way a picture without an alpha channel blends a fade of its own).
  test::Frame drawn(const std::string& picture, bool bigAndTinted = true) {
    headless.director().reset();
    Scene* scene = Scene::create();
    Sprite* ground = Sprite::create(folder + "/solid.png");
    ground->setScale(300);
    ground->setPosition(480, 320);
    scene->addChild(ground);
    Sprite* sprite = Sprite::create(picture);
    EXPECT_NE(sprite, nullptr);
    if (sprite) {
      sprite->setPosition(480, 320);
      if (bigAndTinted) {
        sprite->setScale(30);
        sprite->setColor({250, 180, 120});
      }
      sprite->setOpacity(190);
      scene->addChild(sprite);
    }
    headless.director().runWithScene(scene);
    headless.director().drawScene();
    return test::Frame::read(*headless.director().getRenderer());
  }

  test::HeadlessDirector headless;
  std::string folder;
  test::CapturedLog logLines;
};

TEST_F(PackedPictureLoadingTest, TheGameNamesThePngAndGetsThePackedPictureBesideIt) {
  EXPECT_EQ(TextureCache::findPicture(folder + "/glass.png"), folder + "/glass.bwp");
  EXPECT_EQ(TextureCache::findPicture(folder + "/glass-as-png.png"), folder + "/glass-as-png.png");
  EXPECT_EQ(TextureCache::findPicture(folder + "/nothing.png"), "");
  Texture* glass = TextureCache::instance().addImage(folder + "/glass.png");
  ASSERT_NE(glass, nullptr);
  // Its size and its flag are known at once; its pixels come later.
  EXPECT_TRUE(glass->isPending());
  EXPECT_EQ(glass->getWidth(), kSide);
  EXPECT_EQ(glass->getHeight(), kSide);
  EXPECT_FALSE(glass->isOpaque());
  Texture* solid = TextureCache::instance().addImage(folder + "/solid.png");
  ASSERT_NE(solid, nullptr);
  EXPECT_TRUE(solid->isOpaque());
  EXPECT_EQ(TextureCache::instance().addImage(folder + "/glass.png"), glass);
}

TEST_F(PackedPictureLoadingTest, APackedPictureDrawsExactlyAsThePngItWasMadeFrom) {
  const test::Frame fromPng = drawn(folder + "/glass-as-png.png");
  const test::Frame fromPacked = drawn(folder + "/glass.png");
  ASSERT_EQ(fromPng.rgba.size(), fromPacked.rgba.size());
  EXPECT_TRUE(fromPng.rgba == fromPacked.rgba);
  // And the picture is there at all: its most transparent corner shows the ground, its most
  // solid one is tinted red.
  EXPECT_NE(test::describe(fromPacked.at(480 + 200, 320 + 200)),
            test::describe(fromPacked.at(480 - 200, 320 - 200)));
  // An opaque one, faded, as the PNG without an alpha channel that it replaces.
  const test::Frame skyPng = drawn(folder + "/sky-as-png.png");
  const test::Frame skyPacked = drawn(folder + "/sky.png");
  EXPECT_TRUE(skyPng.rgba == skyPacked.rgba);
  EXPECT_TRUE(drawn(folder + "/sky-as-png.png", false).rgba ==
              drawn(folder + "/sky.png", false).rgba);
}

TEST_F(PackedPictureLoadingTest, PicturesAskedForInAFrameAreFinishedByItsEnd) {
  Scene* scene = Scene::create();
  headless.director().runWithScene(scene);
  Texture* glass = TextureCache::instance().addImage(folder + "/glass.png");
  ASSERT_NE(glass, nullptr);
  headless.frames(1);
  EXPECT_FALSE(glass->isPending());
  EXPECT_EQ(Texture::pendingCount(), 0u);
}

TEST_F(PackedPictureLoadingTest, AFadeWaitsForTheIncomingScenesPicturesAtItsHalf) {
  // One picture that decodes and one whose pixels are damaged, asked for by the incoming scene.
  std::string damaged = test::packedLiterals(4, 4, std::vector<uint8_t>(64, 255), true);
  damaged.resize(damaged.size() - 10);
  damaged[16] = static_cast<char>(damaged.size() - 24);
  ASSERT_TRUE(test::writeFile(folder + "/torn.bwp", damaged));
  headless.director().runWithScene(Scene::create());
  headless.frames(1);
  Scene* incoming = Scene::create();
  Sprite* sprite = Sprite::create(folder + "/glass.png");
  Sprite* torn = Sprite::create(folder + "/torn.png");
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(torn, nullptr);
  incoming->addChild(sprite);
  incoming->addChild(torn);
  headless.director().replaceScene(TransitionFade::create(0.5f, incoming));
  // The old scene fades out for 0.25 s (7 frames and a half). Meanwhile the good picture may be
  // uploaded in any of those frames, as the workers go; the damaged one is only found out, and
  // logged, in the frame that swaps, whatever the threads do. That frame has both finished.
  int frame = 0;
  for (; frame < 30; ++frame) {
    headless.frames(1);
    auto* running = dynamic_cast<TransitionFade*>(headless.director().getRunningScene());
    ASSERT_NE(running, nullptr);
    if (running->showsIncoming()) break;
    EXPECT_TRUE(torn->getTexture()->isPending()) << "frame " << frame;
    EXPECT_FALSE(logLines.has("torn.bwp")) << "frame " << frame;
  }
  EXPECT_EQ(frame, 7);
  EXPECT_FALSE(sprite->getTexture()->isPending());
  EXPECT_FALSE(torn->getTexture()->isPending());
  EXPECT_TRUE(logLines.has("torn.bwp"));
  EXPECT_EQ(Texture::pendingCount(), 0u);
}

TEST_F(PackedPictureLoadingTest, APictureDrawnWhileStillPendingIsWaitedFor) {
  Scene* scene = Scene::create();
  Sprite* sprite = Sprite::create(folder + "/solid.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setScale(10);
  sprite->setPosition(480, 320);
  scene->addChild(sprite);
  headless.director().runWithScene(scene);
  ASSERT_TRUE(sprite->getTexture()->isPending());
  headless.director().drawScene();
  EXPECT_FALSE(sprite->getTexture()->isPending());
  const test::Frame frame = test::Frame::read(*headless.director().getRenderer());
  EXPECT_EQ(test::describe(frame.at(480, 320)), test::describe({200, 200, 200, 255}));
}

TEST_F(PackedPictureLoadingTest, DamagedPixelsAreLoggedAndDrawNothing) {
  // A sound header over pixels that stop short.
  std::string damaged = test::packedLiterals(4, 4, std::vector<uint8_t>(64, 255), true);
  damaged.resize(damaged.size() - 10);
  damaged[16] = static_cast<char>(damaged.size() - 24);
  ASSERT_TRUE(test::writeFile(folder + "/damaged.bwp", damaged));
  Scene* scene = Scene::create();
  Sprite* sprite = Sprite::create(folder + "/damaged.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setScale(10);
  sprite->setPosition(480, 320);
  scene->addChild(sprite);
  headless.director().runWithScene(scene);
  headless.frames(1);
  EXPECT_TRUE(logLines.has("damaged.bwp"));
  headless.director().drawScene();
  const test::Frame frame = test::Frame::read(*headless.director().getRenderer());
  EXPECT_EQ(test::describe(frame.at(480, 320)), test::describe({0, 0, 0, 255}));

  // A file that is not a packed picture at all is refused at once, as a broken PNG is.
  ASSERT_TRUE(test::writeFile(folder + "/junk.bwp", "not a picture"));
  EXPECT_EQ(TextureCache::instance().addImage(folder + "/junk.png"), nullptr);
  EXPECT_TRUE(logLines.has("junk.bwp"));
}

TEST_F(PackedPictureLoadingTest, APictureLetGoBeforeItWasFinishedLeavesNothingBehind) {
  for (int round = 0; round < 20; ++round) {
    ASSERT_NE(TextureCache::instance().addImage(folder + "/glass.png"), nullptr);
    TextureCache::instance().removeAllTextures();
    AutoreleasePool::instance().drain();
  }
  EXPECT_EQ(Texture::pendingCount(), 0u);
  headless.frames(1);
  EXPECT_TRUE(logLines.lines().empty());
}

}  // namespace
}  // namespace bw
