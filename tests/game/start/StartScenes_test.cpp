/*
 * Drives the game's first two screens, Policy and Splash, frame by frame through a headless
 * director and checks what they store, when they hand over and which sound they request. The
 * fixture turns the audio device off and clears the request list, so a sound is judged by the
 * request recorded for it, and a log sink collects lines in log_. A test prepares the shared
 * settings first, then creates and runs the scene, advances the time, and looks at the target
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "menus/Policy.h"
#include "menus/Splash.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"

namespace {

// Tells the screens apart by trying casts on the first child of the target scene. During a
// transition this is already the incoming layer: the Policy test sees a running transition and
// "Splash" together. No scene or no children gives an empty string.
std::string runningLayerClass() {
  bw::Scene* scene = bw::Director::instance().getTargetScene();
  if (!scene || scene->getChildren().empty()) return "";
  bw::Node* layer = scene->getChildren().front();
  if (dynamic_cast<Policy*>(layer)) return "Policy";
  if (dynamic_cast<Splash*>(layer)) return "Splash";
  return "other";
}

class StartScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bw::AudioEngine::instance().useDevice(false);
    bw::AudioEngine::instance().clearRequests();
    // Effects are switched on before the test body runs, so the jingle test does not depend on
    // what an earlier test stored.
    bw::Settings::instance().setBool("effectState", true);
    // The sink captures this and writes to log_, so TearDown has to remove it before the fixture
    // is destroyed.
    sink_ = bw::addLogSink([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override { bw::removeLogSink(sink_); }
  size_t logCount(const std::string& line) const {
    return static_cast<size_t>(std::count(log_.begin(), log_.end(), line));
  }
  bw::test::HeadlessDirector director_;
  std::vector<std::string> log_;
  int sink_ = -1;
};

TEST_F(StartScenesTest, EveryStartWritesTheSameStartValues) {
  // The stored values and the fallbacks in the reads below both differ from the expected ones, so
  // a key that is left alone or missing fails the test. For example adData holds 90, falls back to
  // -1 and must read 0.
  auto& settings = bw::Settings::instance();
  settings.setBool("soundState", false);
  settings.setBool("effectState", false);
  settings.setBool("touchState", false);
  settings.setBool("scaleY", true);
  settings.setInt("adData", 90);
  settings.setBool("bannerAllowed", true);
  settings.setInt("useCase", 3);
  settings.setInt("load", 9);
  settings.setInt("show", 4);
  ASSERT_NE(Policy::createScene(), nullptr);
  EXPECT_FALSE(settings.getBool("scaleY", true));
  EXPECT_EQ(settings.getInt("adData", -1), 0);
  EXPECT_TRUE(settings.getBool("soundState", false));
  EXPECT_TRUE(settings.getBool("effectState", false));
  EXPECT_TRUE(settings.getBool("touchState", false));
  EXPECT_FALSE(settings.getBool("bannerAllowed", true));
  EXPECT_EQ(settings.getInt("useCase", -1), 2);
  EXPECT_EQ(settings.getInt("load", -1), 5);
  EXPECT_EQ(settings.getInt("show", -1), 1);
}

TEST_F(StartScenesTest, PolicyHandsOverToTheSplashAfterPoint4Seconds) {
  bw::Director::instance().runWithScene(Policy::createScene());
  // The checks at 0.3 s and 0.5 s bracket the hand-over at 0.4 s.
  director_.seconds(0.3);
  EXPECT_EQ(runningLayerClass(), "Policy");
  director_.seconds(0.2);
  EXPECT_TRUE(bw::Director::instance().isInTransition());
  EXPECT_EQ(runningLayerClass(), "Splash");
}

TEST_F(StartScenesTest, SplashResetsPromotionStateAndLeavesOnce) {
  auto& settings = bw::Settings::instance();
  settings.setString("rulesMetaResponce", "old rules");
  settings.setString("exitImagePath", "/tmp/old.png");
  settings.setBool("downloadExitImageComplete", true);
  settings.setBool("laodingImages", false);
  bw::Scene* scene = Splash::createScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(settings.getString("rulesMetaResponce", ""), "NULL");
  EXPECT_EQ(settings.getString("exitImagePath", ""), "NULL");
  EXPECT_FALSE(settings.getBool("downloadExitImageComplete", true));
  bw::Director::instance().runWithScene(scene);
  auto* splash = dynamic_cast<Splash*>(scene->getChildren().front());
  ASSERT_NE(splash, nullptr);
  // Moved on from outside half a second before its own timer: the move leaves 1 s later, so the
  // timer fires while the splash is still there.
  director_.seconds(4.5);
  splash->loadNextScene();
  splash->loadNextScene();
  EXPECT_EQ(logCount("load next scene crash"), 1u);
  // 4.5 + 0.7 = 5.2 s: past the splash's own 5 s timer, but short of 5.5 s, when the move asked
  // for at 4.5 s leaves.
  director_.seconds(0.7);
  ASSERT_EQ(runningLayerClass(), "Splash");
  ASSERT_FALSE(bw::Director::instance().isInTransition());
  // Its own 5 s timer has found the move already scheduled.
  EXPECT_EQ(logCount("load next scene crash"), 1u);
  director_.seconds(0.5);
  EXPECT_TRUE(bw::Director::instance().isInTransition());
  director_.seconds(1.5);
  EXPECT_FALSE(bw::Director::instance().isInTransition());
  EXPECT_EQ(logCount("load next scene crash"), 1u);
}

TEST_F(StartScenesTest, SplashMovesOnAfterSixSecondsAndPlaysTheJingle) {
  bw::Director::instance().runWithScene(Splash::createScene());
  // The 5 s timer plus the 1 s delay makes 6 s, so 5.9 s is just before the move and 6.1 s just
  // after.
  director_.seconds(5.9);
  EXPECT_EQ(runningLayerClass(), "Splash");
  EXPECT_FALSE(bw::Director::instance().isInTransition());
  director_.seconds(0.2);
  EXPECT_TRUE(bw::Director::instance().isInTransition());
  EXPECT_EQ(runningLayerClass(), "other");
  const auto& requests = bw::AudioEngine::instance().requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const bw::AudioRequest& r) {
    return r.kind == "effect" && r.file == "allPubSounds/veltrix.mp3" && !r.loop;
  }));
}

TEST_F(StartScenesTest, JingleIsSilentWithEffectsOff) {
  bw::Settings::instance().setBool("effectState", false);
  bw::Director::instance().runWithScene(Splash::createScene());
  director_.seconds(3);
  for (const auto& request : bw::AudioEngine::instance().requests()) {
    EXPECT_NE(request.file, "allPubSounds/veltrix.mp3");
  }
}

}  // namespace
