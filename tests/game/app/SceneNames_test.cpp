#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/Road.h"
#include "game/levels/LevelTestSupport.h"
#include "game/promo/OverlayTestSupport.h"
#include "levels/LevelLayout.h"
#include "levels/LevelScenes.h"
#include "levels/PhotoFile.h"
#include "menus/Policy.h"
#include "promo/ExitPanel.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "services/LevelUp.h"
#include "support/CapturedLog.h"

// Every screen is built from the bundled assets and run far enough that the names the code looks
// for in its scene files, and the animations it plays, are looked up: a node or animation renamed
// on one side only (in a generator or in the code) shows here by name instead of leaving an empty
// stand-in on the screen.
namespace {

// The parts of the log lines that say something looked for by name was not found, one a line.
std::vector<std::string> missingNameLines() {
  std::vector<std::string> parts;
  std::ifstream list(std::string(BW_SOURCE_DIR) + "/tests/support/missing-name-log-lines.txt");
  for (std::string line; std::getline(list, line);) {
    if (!line.empty() && line[0] != '#') parts.push_back(line);
  }
  return parts;
}

bool namesSomethingMissing(const std::string& line) {
  static const std::vector<std::string> parts = missingNameLines();
  for (const std::string& part : parts) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

using levels_test::runningLayer;

// A gate that the overlays keep closed for the screen's first seconds has opened.
constexpr double kGateOpenSeconds = 3.1;
// Long enough for a level's intro to bring in its first tools and to play its first step.
constexpr double kIntroSeconds = 8;

struct Screen {
  std::string name;
  std::function<void(bw::test::HeadlessDirector&)> play;
};

void start(Road::Destination to, bw::test::HeadlessDirector& director, double seconds) {
  Road::start(to);
  director.seconds(seconds);
}

void startLevel(int index, bw::test::HeadlessDirector& director) {
  bw::Director::instance().runWithScene(createLevelScene(index));
  director.seconds(kIntroSeconds);
}

// The screens the road leads to, with the overlays that come on them.
std::vector<Screen> everyScreen() {
  std::vector<Screen> screens = {
      {"Policy",
       [](auto& director) {
         bw::Director::instance().runWithScene(Policy::createScene());
         director.seconds(0.3);
       }},
      {"Splash", [](auto& director) { start(Road::Destination::Splash, director, 6); }},
      // The more-apps overlay (mainAd) comes with the main menu and brings its privacy panel in.
      {"MainMenu and mainAd",
       [](auto& director) { start(Road::Destination::MainMenu, director, 8); }},
      {"GamePlaySceneSelection",
       [](auto& director) { start(Road::Destination::LevelMap, director, 5); }},
      {"GamePlaySceneSnapShot",
       [](auto& director) {
         // The photo the last level's camera leaves behind.
         std::filesystem::copy_file(
             std::string(BW_SOURCE_DIR) + "/tools/promo_assets/exitImage.png",
             bw::Files::instance().writablePath() + kPhotoFileName,
             std::filesystem::copy_options::overwrite_existing);
         start(Road::Destination::Photo, director, 2);
       }},
      {"exitMenu (plain panel, brought in with the back key)",
       [](auto& director) {
         startLevel(0, director);
         director.key(bw::KeyCode::Back);
         director.seconds(1);
       }},
      {"exitMenu (panel with the downloaded pictures)",
       [](auto& director) {
         startLevel(0, director);
         overlays_test::OverlayStage::storePictures();
         auto& settings = bw::Settings::instance();
         auto panel = ExitPanel::createWithPictures(
             runningLayer(), overlays_test::exitRules(overlays_test::kExitIds),
             settings.getString("exitImagePath"));
         ASSERT_NE(panel, nullptr);
         panel->slideIn();
         director.seconds(1);
       }},
      {"LevelUp (the board and the star burst)",
       [](auto& director) {
         startLevel(0, director);
         bw::Layer* level = runningLayer();
         LevelUp* burst = LevelUp::createLevelUp(nullptr, level, 1);
         LevelUp* board = LevelUp::createLevelUp(nullptr, level, 1);
         ASSERT_NE(burst, nullptr);
         ASSERT_NE(board, nullptr);
         level->addChild(burst);
         level->addChild(board);
         burst->ParticalPlay();
         board->showLevel();
         director.seconds(kGateOpenSeconds + 3);
       }},
  };
  for (int index = 0; index < kLevelCount; ++index) {
    screens.push_back({"level " + std::to_string(index + 1),
                       [index](auto& director) { startLevel(index, director); }});
  }
  return screens;
}

TEST(SceneNamesTest, EveryScreenFindsEveryNodeAndAnimationItLooksFor) {
  ASSERT_FALSE(missingNameLines().empty());
  std::vector<std::string> missing;
  for (const Screen& screen : everyScreen()) {
    // A fresh stage each: the promotion keys as every start resets them, an empty stage.
    overlays_test::OverlayStage stage;
    bw::test::CapturedLog log;
    screen.play(stage.director);
    for (const std::string& line : log.lines()) {
      if (namesSomethingMissing(line)) missing.push_back(screen.name + ": " + line);
    }
  }
  std::string report;
  for (const std::string& line : missing) report += "\n  " + line;
  EXPECT_TRUE(missing.empty()) << missing.size() << " names not found:" << report;
}

}  // namespace
