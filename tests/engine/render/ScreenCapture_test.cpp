/*
 * Captures a known scene to a PNG and checks the file, the reported path and what is left on disk.
 * The fixture puts a four-colour sprite in a headless director's scene, and capture turns
 * captureScreen's callback into a plain result that the tests can inspect. The first test loads
 * the file again and compares it with the renderer's own pixels.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Pictures.h"
#include "base/Files.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"

namespace bw {
namespace {

// The called flag separates a callback that never ran from one that reported failure.
struct Captured {
  bool called = false;
  bool success = false;
  std::string path;
};

Captured capture(const std::string& name) {
  Captured result;
  // The callback holds a reference to a local, so it must run before captureScreen returns. A
  // later call would write to a variable that is gone.
  captureScreen(name, [&result](bool success, const std::string& path) {
    result.called = true;
    result.success = success;
    result.path = path;
  });
  return result;
}

class ScreenCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string picture = test::tempDir() + "/capture-source.png";
    ASSERT_TRUE(test::writePicture(picture, 8, 8,
                                   [](int x, int y) { return test::quadrantColour(x, y, 4); }));
    Scene* scene = Scene::create();
    headless.director().runWithScene(scene);
    Sprite* sprite = Sprite::create(picture);
    ASSERT_NE(sprite, nullptr);
    // The 8-pixel picture becomes 80 points wide, centred on (200, 100). Counted from the top of a
    // 640-high frame, it covers x 160 to 240 and y 500 to 580, with the colours meeting at (200,
    // 540).
    sprite->setScale(10);
    sprite->setPosition(200, 100);
    scene->addChild(sprite);
  }

  test::HeadlessDirector headless;
};

TEST_F(ScreenCaptureTest, WritesTheCurrentSceneAsAPngInTheWritableFolder) {
  const Captured result = capture("GalleryImageName.png");
  ASSERT_TRUE(result.called);  // before captureScreen returns
  ASSERT_TRUE(result.success);
  EXPECT_EQ(result.path, Files::instance().writablePath() + "GalleryImageName.png");
  EXPECT_FALSE(std::filesystem::exists(result.path + ".part"));

  SDL_Surface* loaded = IMG_Load(result.path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Frame::at expects bytes in the order red, green, blue, alpha, whatever format the loader
  // chose.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  test::Frame fromFile;
  fromFile.width = rgba->w;
  fromFile.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface's pitch may include padding that a Frame has no room
    // for.
    fromFile.rgba.append(static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                         static_cast<size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);

  const test::Frame drawn = test::Frame::read(*headless.director().getRenderer());
  ASSERT_EQ(fromFile.width, 960);
  ASSERT_EQ(fromFile.height, 640);
  EXPECT_TRUE(fromFile.rgba == drawn.rgba) << "the file differs from the frame";
  // Two blank frames would also be equal, so these points prove that the sprite was drawn, and the
  // right way up.
  EXPECT_TRUE(test::near(fromFile.at(180, 520), {255, 0, 0, 255}));
  EXPECT_TRUE(test::near(fromFile.at(220, 560), {255, 255, 255, 255}));
  EXPECT_TRUE(test::near(fromFile.at(10, 10), {0, 0, 0, 255}));
}

TEST_F(ScreenCaptureTest, AnAbsolutePathIsUsedAsItStandsAndAnOldFileReplaced) {
  const std::string path = test::makeTempSubdir("shots") + "/shot.png";
  ASSERT_TRUE(capture(path).success);
  const auto firstSize = std::filesystem::file_size(path);
  const Captured again = capture(path);
  EXPECT_TRUE(again.success);
  EXPECT_EQ(again.path, path);
  // The scene has not changed, so a replaced file has the same size, whereas an appended one would
  // have grown.
  EXPECT_EQ(std::filesystem::file_size(path), firstSize);
}

TEST_F(ScreenCaptureTest, AFolderThatCannotBeWrittenIsAFailureAndLeavesNothing) {
  const std::string path = test::tempDir() + "/no-such-folder/shot.png";
  const Captured result = capture(path);
  // Failure must be reported through the callback too, or a caller would wait for an answer that
  // never comes.
  EXPECT_TRUE(result.called);
  EXPECT_FALSE(result.success);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

}  // namespace
}  // namespace bw
