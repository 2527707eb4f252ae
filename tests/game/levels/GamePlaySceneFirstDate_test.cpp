#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "framework/TouchOwner.h"
#include "levels/GamePlaySceneFirstDate.h"
#include "levels/GamePlaySceneSnapShot.h"
#include "menus/MainMenu.h"
#include "promo/exitMenu.h"
#include "render/Renderer.h"
#include "scene/Sprite.h"
#include "ui/MenuItemImage.h"

namespace {

using levels_test::screenCentre;
using levels_test::timesPlayed;

constexpr double kIntroSeconds = 5 + 2;
constexpr double kJuiceSeconds = 3 + 2 + 1 + 2;
constexpr double kPopcornSeconds = 3 + 2 + 1.5 + 2.5;
constexpr double kFirstVisitSeconds = 1.3333 + 1 + 2 + 1 + 4;
constexpr double kSecondVisitSeconds = 1.3333 + 1 + 3 + 1 + 2.6666 + 1 + 1;
constexpr double kJuiceDrinkSeconds = 0.5 + 3 + 0.5 + 1;
const char* const kSelection = "sounds/selection.mp3";

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A PNG decoded to RGBA, so two pictures compare pixel by pixel.
Surface loadRgba(const std::string& path) {
  Surface loaded(IMG_Load(path.c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y) {
    const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    if (std::memcmp(rowA, rowB, static_cast<size_t>(a->w) * 4) != 0) return false;
  }
  return true;
}

bool captured(const std::string& path) {
  bool written = false;
  bw::captureScreen(path, [&written](bool ok, const std::string&) { written = ok; });
  return written;
}

class FirstDateTest : public levels_test::LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    std::filesystem::remove(photoPath());
    level_ = run<GamePlaySceneFirstDate>(GamePlaySceneFirstDate::createScene());
    ASSERT_NE(level_, nullptr);
  }

  static std::string photoPath() {
    return bw::Files::instance().writablePath() + GamePlaySceneFirstDate::kPhotoFile;
  }

  bw::Node* node(const char* name) { return level_->findDescendantByName(name); }
  void tapNode(const char* name) { director_.tap(screenCentre(node(name))); }
  void cleared() { bw::AudioEngine::instance().clearRequests(); }

  // Each step plays to the moment the next one is ready.
  void makeJuice() {
    director_.seconds(kIntroSeconds + 0.1);
    tapNode("DummyBtn1");
    director_.seconds(kJuiceSeconds + 0.1);
  }
  void makePopcorn() {
    tapNode("DummyBtn1");
    director_.seconds(kPopcornSeconds + 0.1);
  }
  void letGirlIn() {
    tapNode("EatItem1");
    director_.seconds(kFirstVisitSeconds + 0.1);
  }
  void letGirlInAgain() {
    tapNode("EatItem1");
    director_.seconds(kSecondVisitSeconds + 0.1);
  }
  void serveJuice() {
    tapNode("EatItem2");
    director_.seconds(kJuiceDrinkSeconds + 0.1);
  }

  std::vector<bw::AudioRequest> requestsOf(const char* kind) {
    std::vector<bw::AudioRequest> found;
    for (const auto& r : bw::AudioEngine::instance().requests()) {
      if (r.kind == kind) found.push_back(r);
    }
    return found;
  }

  GamePlaySceneFirstDate* level_ = nullptr;
};

TEST_F(FirstDateTest, OneTapOnTheMachinesStartsOnlyTheJuiceAndThePopcornComesAfterIt) {
  director_.seconds(kIntroSeconds - 0.2);
  tapNode("DummyBtn1");  // the juicer is not ready yet
  EXPECT_EQ(timesPlayed(kSelection), 0);
  director_.seconds(0.3);
  EXPECT_TRUE(node("HandPointer")->isVisible());

  tapNode("DummyBtn1");
  EXPECT_EQ(timesPlayed(kSelection), 1);
  EXPECT_EQ(timesPlayed("sounds/pouring-liquid.mp3"), 1);
  EXPECT_EQ(timesPlayed("sounds/popcorn-filling-in-bowl.mp3"), 0);
  EXPECT_FALSE(node("HandPointer")->isVisible());

  director_.seconds(kJuiceSeconds - 0.3);
  tapNode("DummyBtn1");  // the popcorn machine is still rolling in
  EXPECT_EQ(timesPlayed(kSelection), 1);
  director_.seconds(0.4);
  tapNode("DummyBtn1");
  EXPECT_EQ(timesPlayed(kSelection), 2);
  EXPECT_EQ(timesPlayed("sounds/popcorn-filling-in-bowl.mp3"), 1);
  EXPECT_EQ(timesPlayed("sounds/pouring-liquid.mp3"), 1);
}

TEST_F(FirstDateTest, TheGirlBreathesOnceEveryThreeSeconds) {
  bw::Node* body = levels_test::nodeAt(level_, {"Girl", "Main", "BodyCenter"});
  ASSERT_NE(body, nullptr);
  const double start = director_.director().getGameTime();
  auto scaleAt = [&](double seconds) {
    director_.seconds(start + seconds - director_.director().getGameTime());
    return body->getScaleY();
  };
  // Each breath starts 0.5 s into its 3 s and lasts under 2 s.
  for (int breath = 0; breath < 3; ++breath) {
    EXPECT_GT(scaleAt(breath * 3 + 1.3), 1.01f) << breath;
    EXPECT_FLOAT_EQ(scaleAt(breath * 3 + 2.6), 1.0f) << breath;
  }
}

TEST_F(FirstDateTest, ATreatTappedOutOfTurnDoesNothing) {
  struct Case {
    const char* when;
    std::function<void()> playTo;
    std::vector<const char*> notReady;
  };
  const std::vector<Case> cases = {
      {"at the snack bar", [this] { director_.seconds(3); }, {"EatItem1", "EatItem2", "EatItem3"}},
      {"when the girl knocks",
       [this] {
         makeJuice();
         makePopcorn();
       },
       {"EatItem2", "EatItem3"}},
      {"while she is in",
       [this] {
         tapNode("EatItem1");
         director_.seconds(3);
       },
       {"EatItem1", "EatItem2", "EatItem3"}},
      {"when she knocks again",
       [this] { director_.seconds(kFirstVisitSeconds - 2.9); },
       {"EatItem2", "EatItem3"}},
      {"when the juice is ready", [this] { letGirlInAgain(); }, {"EatItem3"}},
  };
  for (const Case& c : cases) {
    c.playTo();
    for (const char* treat : c.notReady) {
      cleared();
      tapNode(treat);
      director_.seconds(0.6);
      EXPECT_EQ(timesPlayed(kSelection), 0) << treat << " " << c.when;
      EXPECT_EQ(timesPlayed("sounds/juciewdrink.mp3"), 0) << treat << " " << c.when;
      EXPECT_EQ(timesPlayed("sounds/Popconeat1.mp3"), 0) << treat << " " << c.when;
    }
  }
  // In its turn each treat answers.
  cleared();
  serveJuice();
  EXPECT_EQ(timesPlayed(kSelection), 1);
  EXPECT_EQ(timesPlayed("sounds/juciewdrink.mp3"), 1);
  tapNode("EatItem3");
  director_.seconds(0.6);
  EXPECT_EQ(timesPlayed("sounds/Popconeat1.mp3"), 1);
}

TEST_F(FirstDateTest, TheSecondVisitIsATapOnTheFirstTreatAgainWithoutTheSelectionSound) {
  makeJuice();
  makePopcorn();
  letGirlIn();
  EXPECT_EQ(timesPlayed("sounds/Pop3.mp3"), 1);
  EXPECT_TRUE(node("HandPointer")->isVisible());
  cleared();
  tapNode("EatItem1");
  EXPECT_EQ(timesPlayed(kSelection), 0);
  EXPECT_FALSE(node("HandPointer")->isVisible());
  director_.seconds(2.4);
  EXPECT_EQ(timesPlayed("sounds/Pop4.mp3"), 1);
  EXPECT_EQ(timesPlayed("sounds/Pop3.mp3"), 0);
  // Her face pops up inside the hall, whose coordinates are the level's.
  EXPECT_TRUE(levels_test::near(node("PopUp")->getPosition(), {382, -5}, 0.5f));
}

TEST_F(FirstDateTest, TheMusicTurnsToTheFilmsTuneAndBackToTheMenuTune) {
  makeJuice();
  cleared();
  const double popcornTapped = director_.director().getGameTime();
  tapNode("DummyBtn1");
  director_.seconds(kPopcornSeconds + 0.1);
  letGirlIn();
  letGirlInAgain();

  const auto music = requestsOf("music");
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[0].file, "sounds/during-animation-of-movie.mp3");
  EXPECT_EQ(music[1].file, "sounds/bg.mp3");
  EXPECT_NEAR(music[0].time - popcornTapped, 6.5, 0.07);  // within two frames
  const auto stops = requestsOf("stopMusic");
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_LE(stops[0].time, music[0].time);
  EXPECT_GT(stops[1].time, music[0].time);
  EXPECT_LE(stops[1].time, music[1].time);
}

TEST_F(FirstDateTest, TheCameraWritesTheFrameThePlayerSawAndThePhotoSceneShowsIt) {
  makeJuice();
  const bw::Vec2 camera = level_->layout().forward;
  director_.touchDown(0, camera);
  ASSERT_TRUE(std::filesystem::exists(photoPath()));
  EXPECT_FALSE(std::filesystem::exists(photoPath() + ".part"));
  EXPECT_TRUE(level_->photoFrame()->isVisible());
  EXPECT_FALSE(level_->homeButton()->isVisible());
  EXPECT_FALSE(level_->forwardButton()->isVisible());
  // The scene has not changed yet: a shot now is the same frame.
  const std::string shot = bw::test::makeTempSubdir("first-date") + "/shot.png";
  ASSERT_TRUE(captured(shot));
  const Surface photo = loadRgba(photoPath());
  const Surface reference = loadRgba(shot);
  ASSERT_TRUE(photo && reference);
  EXPECT_EQ(photo->w, 960);
  EXPECT_EQ(photo->h, 640);
  EXPECT_TRUE(samePixels(photo.get(), reference.get()));

  director_.touchUp(0, camera);
  director_.seconds(1);
  auto* photoScene = dynamic_cast<GamePlaySceneSnapShot*>(levels_test::runningLayer());
  ASSERT_NE(photoScene, nullptr);
  ASSERT_NE(photoScene->photo(), nullptr);
  const bw::Rect box = photoScene->photo()->getBoundingBox();
  EXPECT_EQ(box.origin, bw::Vec2(0, 0));
  EXPECT_FLOAT_EQ(box.size.width, 960);
  EXPECT_FLOAT_EQ(box.size.height, 640);
}

// A folder the game cannot write into, also for a test run as root (which ignores permissions).
void makeUnwritable(const std::string& folder) {
  ::chmod(folder.c_str(), 0555);
  const std::string probe = folder + "/probe";
  if (std::ofstream(probe).good()) {
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "not a folder";
  }
}

TEST_F(FirstDateTest, APhotoThatCannotBeWrittenLeavesThePlayerInTheLevelWithTheCameraBack) {
  makeJuice();
  const std::string keptWritable = bw::Files::instance().writablePath();
  const std::string folder = bw::test::makeTempSubdir("read-only");
  bw::Files::instance().setWritablePath(folder);
  makeUnwritable(folder);
  std::vector<std::string> lines;
  const int sink = bw::addLogSink([&lines](const std::string& line) { lines.push_back(line); });

  director_.tap(level_->layout().forward);
  director_.seconds(1);
  bw::removeLogSink(sink);
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneFirstDate>());
  EXPECT_TRUE(level_->homeButton()->isVisible());
  EXPECT_TRUE(level_->forwardButton()->isVisible());
  EXPECT_FALSE(level_->photoFrame()->isVisible());
  EXPECT_TRUE(TouchOwner::isFree());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "photo not taken: the picture could not be written; the level goes on"),
            lines.end());

  // The level goes on, and once the folder can be written the camera works.
  cleared();
  makePopcorn();
  EXPECT_EQ(timesPlayed("sounds/door-knock.mp3"), 1);
  bw::Files::instance().setWritablePath(keptWritable);
  director_.tap(level_->layout().forward);
  director_.seconds(1);
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneSnapShot>());
}

class SnapShotTest : public levels_test::LevelStage {};

TEST_F(SnapShotTest, APhotoFromABiggerWindowStillCoversTheWindowExactly) {
  const std::string path =
      bw::Files::instance().writablePath() + GamePlaySceneFirstDate::kPhotoFile;
  Surface big(SDL_CreateRGBSurfaceWithFormat(0, 1920, 1280, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(big);
  SDL_FillRect(big.get(), nullptr, SDL_MapRGBA(big->format, 200, 80, 120, 255));
  ASSERT_EQ(IMG_SavePNG(big.get(), path.c_str()), 0);

  auto* photoScene = run<GamePlaySceneSnapShot>(GamePlaySceneSnapShot::createScene());
  ASSERT_NE(photoScene, nullptr);
  ASSERT_NE(photoScene->photo(), nullptr);
  const bw::Rect box = photoScene->photo()->getBoundingBox();
  EXPECT_FLOAT_EQ(box.size.width, 960);
  EXPECT_FLOAT_EQ(box.size.height, 640);
}

// The run of rows (or columns) along a line of the frame that show the photo's colour.
struct PhotoRun {
  int first = -1;
  int last = -1;
  int length() const { return first < 0 ? 0 : last - first + 1; }
};

TEST_F(SnapShotTest, UnderTheBannerThePhotoKeepsItsProportions) {
  const std::string path =
      bw::Files::instance().writablePath() + GamePlaySceneFirstDate::kPhotoFile;
  Surface picture(SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(picture);
  SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 200, 80, 120, 255));
  ASSERT_EQ(IMG_SavePNG(picture.get(), path.c_str()), 0);
  // A banner of 90 px is shown: the scene is squeezed below it.
  bw::Settings& settings = bw::Settings::instance();
  settings.setBool("scaleY", true);
  settings.setInt("adData", 90);

  auto* photoScene = run<GamePlaySceneSnapShot>(GamePlaySceneSnapShot::createScene());
  ASSERT_NE(photoScene, nullptr);
  ASSERT_LT(photoScene->getScaleY(), 0.9f);
  bw::Director::instance().drawScene();
  std::string rgba;
  int width = 0, height = 0;
  ASSERT_TRUE(bw::Director::instance().getRenderer()->readPixels(rgba, width, height));
  const auto isPhoto = [&](int x, int y) {  // y from the top
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    return static_cast<uint8_t>(rgba[at]) == 200 && static_cast<uint8_t>(rgba[at + 1]) == 80;
  };
  PhotoRun across, down;
  for (int x = 0; x < width; ++x) {
    if (!isPhoto(x, height - 10)) continue;
    if (across.first < 0) across.first = x;
    across.last = x;
  }
  for (int y = 0; y < height; ++y) {
    if (!isPhoto(width / 2, y)) continue;
    if (down.first < 0) down.first = y;
    down.last = y;
  }
  // As tall as the room below the banner, standing on the bottom edge, centred across, 3:2.
  EXPECT_EQ(down.last, height - 1);
  EXPECT_NEAR(down.length(), photoScene->getScaleY() * 640, 1);
  EXPECT_NEAR(static_cast<double>(across.length()) / down.length(), 1.5, 0.01);
  EXPECT_NEAR(across.first, width - 1 - across.last, 1);
}

TEST_F(SnapShotTest, HomeLeadsToTheMainMenuAndASecondTapDuringTheFadeDoesNothing) {
  std::filesystem::remove(bw::Files::instance().writablePath() +
                          GamePlaySceneFirstDate::kPhotoFile);
  auto* photoScene = run<GamePlaySceneSnapShot>(GamePlaySceneSnapShot::createScene());
  ASSERT_NE(photoScene, nullptr);
  bw::MenuItemImage* home = photoScene->homeItem();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(photoScene->photo(), nullptr);  // no photo taken: only the way home
  director_.tap(screenCentre(home));
  EXPECT_EQ(timesPlayed(kSelection), 0);  // the exit overlay holds the screen for 3 s
  director_.seconds(3.1);
  director_.tap(screenCentre(home));
  EXPECT_EQ(timesPlayed(kSelection), 1);
  EXPECT_FALSE(home->isEnabled());
  director_.tap(screenCentre(home));
  EXPECT_EQ(timesPlayed(kSelection), 1);
  director_.seconds(1);
  EXPECT_TRUE(levels_test::isRunning<MainMenu>());
}

TEST_F(SnapShotTest, CarriesTheExitOverlayWhichHoldsTheGateForThreeSeconds) {
  auto* photoScene = run<GamePlaySceneSnapShot>(GamePlaySceneSnapShot::createScene());
  ASSERT_NE(photoScene, nullptr);
  exitMenu* overlay = nullptr;
  for (bw::Node* child : photoScene->getChildren()) {
    if (auto* found = dynamic_cast<exitMenu*>(child)) overlay = found;
  }
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->getLocalZOrder(), 30);
  EXPECT_FLOAT_EQ(overlay->getGlobalZOrder(), 10);
  EXPECT_FALSE(TouchOwner::isFree());
  director_.seconds(3.1);
  EXPECT_TRUE(TouchOwner::isFree());
}

}  // namespace
