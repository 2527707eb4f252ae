/*
 * Checks how a sprite loads, names, measures and draws its picture, using PNG files written on the
 * spot. A log sink collects lines during each test, so that a failed load can be checked both by
 * its return value and by its message. Replacing a picture is tested both ways: a good one changes
 * name and size, a missing one leaves the sprite as it was. The last test reads back a drawn pixel
 * to see the opacity of a parent at work.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessDirector.h"
#include "TestEnv.h"
#include "base/Log.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace bw {
namespace {

// A PNG of one colour, written with SDL_image, so the sprite decodes a real file.
std::string writePicture(const std::string& name, int width, int height, uint32_t rgba) {
  const std::string path = test::tempDir() + "/" + name;
  // The colour is given as 0xRRGGBBAA, so 0x00ff00ff is opaque green; the shifts below take it
  // apart from the top byte down.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr,
               SDL_MapRGBA(surface->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff,
                           rgba & 0xff));
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  return path;
}

class SpriteTest : public testing::Test {
 protected:
  void SetUp() override {
    // The sink captures the fixture, so it has to be removed before the fixture dies; TearDown
    // does that.
    sink = addLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override { removeLogSink(sink); }
  bool logged(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Destroyed last of the members: a line logged while the director goes would find the vector
  // below already gone if the sink were still in place.
  test::HeadlessDirector headless;
  std::vector<std::string> lines;
  int sink = 0;
};

TEST_F(SpriteTest, MissingPictureGivesNoSpriteAndALogLine) {
  EXPECT_EQ(Sprite::create("no-such-picture.png"), nullptr);
  EXPECT_TRUE(logged("no-such-picture.png"));
}

TEST_F(SpriteTest, RemembersThePictureNameItWasGiven) {
  const std::string first = writePicture("first.png", 2, 2, 0xff0000ff);
  const std::string second = writePicture("second.png", 3, 3, 0x00ff00ff);
  Sprite* sprite = Sprite::create(first);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getImageName(), first);
  EXPECT_TRUE(sprite->setTexture(second));
  EXPECT_EQ(sprite->getImageName(), second);
  // A missing picture keeps the one shown, and so its name.
  EXPECT_FALSE(sprite->setTexture(std::string("no-such-picture.png")));
  EXPECT_EQ(sprite->getImageName(), second);
  // A picture handed over as a texture has no file name of its own.
  sprite->setTexture(Sprite::create(first)->getTexture());
  EXPECT_EQ(sprite->getImageName(), "");
}

TEST_F(SpriteTest, ContentSizeIsThePictureOrItsRectangle) {
  const std::string path = writePicture("six-by-four.png", 6, 4, 0xff0000ff);
  Sprite* whole = Sprite::create(path);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getContentSize(), Size(6, 4));
  EXPECT_EQ(whole->getTextureRect(), Rect(0, 0, 6, 4));
  whole->setPosition(100, 100);
  // Centred on (100, 100) by the default anchor: 100 - 6 / 2 = 97 and 100 - 4 / 2 = 98.
  EXPECT_EQ(whole->getBoundingBox(), Rect(97, 98, 6, 4));

  // The rectangle lies inside the 6 by 4 picture, and its size becomes the content size.
  Sprite* part = Sprite::create(path, Rect(2, 1, 3, 2));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->getContentSize(), Size(3, 2));
}

TEST_F(SpriteTest, MissingReplacementKeepsTheOldPicture) {
  const std::string path = writePicture("kept.png", 6, 4, 0x00ff00ff);
  Sprite* sprite = Sprite::create(path);
  ASSERT_NE(sprite, nullptr);
  // Kept to show that the failed replacement leaves the very same texture, not an equal one.
  Texture* before = sprite->getTexture();
  EXPECT_FALSE(sprite->setTexture(std::string("gone.png")));
  EXPECT_EQ(sprite->getTexture(), before);
  EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
  EXPECT_TRUE(logged("gone.png"));

  const std::string other = writePicture("wider.png", 10, 4, 0x0000ffff);
  EXPECT_TRUE(sprite->setTexture(other));
  EXPECT_EQ(sprite->getContentSize(), Size(10, 4));
}

TEST_F(SpriteTest, DrawsWithTheCascadedOpacity) {
  Director& director = headless.director();
  ASSERT_NE(director.getRenderer(), nullptr);
  Scene* scene = Scene::create();
  Sprite* sprite = Sprite::create(writePicture("red.png", 4, 4, 0xff0000ff));
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(480, 320);
  // 4 * 50 = 200 points a side around the middle of the screen, so the centre pixel is well inside
  // the sprite.
  sprite->setScale(50);
  scene->addChild(sprite);
  director.runWithScene(scene);

  auto centreRed = [&] {
    director.drawScene();
    std::string rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(director.getRenderer()->readPixels(rgba, width, height));
    // Red is the first of the pixel's four bytes, so no further offset is added.
    return static_cast<uint8_t>(rgba[(static_cast<size_t>(height / 2) * width + width / 2) * 4]);
  };
  EXPECT_EQ(centreRed(), 255);
  // Set on the scene and not on the sprite: the pixel goes dark only if the opacity is passed
  // down.
  scene->setOpacity(0);
  EXPECT_EQ(centreRed(), 0);
}

}  // namespace
}  // namespace bw
