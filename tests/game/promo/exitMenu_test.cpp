/*
 * Tests the overlay that the back key brings over a screen: when touches are let through, how the
 * panel comes and goes, what happens to the banner and the host's scale, and which pictures and
 * store pages it offers. start() builds a bare host with a menu and the overlay on top;
 * startOnline() does the same against a local rules server. The touchState setting is the gate,
 * closed for the first three seconds and again while the panel is in, which is why many tests wait
 * 3.1 s before pressing back. Later waits let the panel arrive or leave.
 */
#include "promo/exitMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/AudioEngine.h"
#include "base/Config.h"
#include "base/Settings.h"
#include "framework/SceneFactory.h"
#include "game/promo/OverlayTestSupport.h"
#include "levels/GamePlaySceneBreakFast.h"
#include "levels/LevelFrame.h"
#include "menus/GamePlaySceneSelection.h"
#include "net/LocalPromoServer.h"
#include "promo/ExitPanel.h"
#include "promo/OverlayParts.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "timeline/SceneFile.h"
#include "ui/Menu.h"

namespace {

using overlays_test::kExitIds;
using overlays_test::kStore;
using overlays_test::worldCentre;
using Button = ExitPanel::Button;

const std::string kHideAd = R"({"calling_method_name":"hideAd"})";
const std::string kShowAd = R"({"calling_method_name":"showAd"})";

// Its init() goes straight to the plain layer's, so nothing loadAd does in its own init() takes
// part in these tests.
class Host : public loadAd {
 public:
  bool init() override { return bw::Layer::init(); }
};

class ExitMenuTest : public ::testing::Test {
 protected:
  // A host layer with a menu and the overlay over it, on stage.
  exitMenu* start() {
    bw::Scene* scene = bw::Scene::create();
    host_ = createScreen<Host>();
    scene->addChild(host_);
    menu_ = bw::Menu::create({});
    host_->addChild(menu_);
    // The overlay is given the menu and the host because both change with the panel: the menu is
    // disabled while it is in, and the host's vertical scale goes back to full.
    overlay_ = exitMenu::createExitMenu(menu_, host_);
    host_->addChild(overlay_, 100);
    bw::Director::instance().runWithScene(scene);
    stage_.director.frames(1);
    return overlay_;
  }
  void back() { stage_.director.key(bw::KeyCode::Back); }
  // Aims at where the button is now, so the panel must be in view; a point on a panel that is
  // leaving has to be taken beforehand.
  void tap(Button button) { stage_.director.tap(worldCentre(overlay_->getPanel()->node(button))); }
  bool gateOpen() const { return bw::Settings::instance().getBool("touchState", true); }
  // The overlay once the rules server has answered its check.
  exitMenu* startOnline(bw::test::LocalPromoServer& server) {
    // Has to come before start(), where the overlay is created. Until the answer arrives
    // getPanel() is null, which is what the wait below watches.
    bw::Config::instance().set("promoUrl", server.base());
    start();
    EXPECT_TRUE(bw::test::runFramesUntil(stage_.director, [this] { return overlay_->getPanel(); }));
    return overlay_;
  }

  overlays_test::OverlayStage stage_;
  Host* host_ = nullptr;
  bw::Menu* menu_ = nullptr;
  exitMenu* overlay_ = nullptr;
};

TEST_F(ExitMenuTest, TheMapAndALevelIgnoreTouchesForTheirFirstThreeSeconds) {
  // The level's loading screen goes as soon as its interstitial is asked for.
  bw::test::InterstitialClosingSide closing;
  BridgeTransport::setCurrent(&closing);
  for (bool level : {false, true}) {
    SCOPED_TRACE(level ? "level" : "map");
    bw::Director::instance().reset();
    bw::Director::instance().runWithScene(level ? GamePlaySceneBreakFast::createScene()
                                                : GamePlaySceneSelection::createScene());
    bw::Node* layer = bw::Director::instance().getRunningScene()->getChildren().front();
    // What the player would touch first: a level's home button, the map's first level.
    const bw::Vec2 button = level ? dynamic_cast<LevelFrame*>(layer)->layout().home
                                  : worldCentre(layer->findDescendantByName("btn1"));
    // A scene may change by a fade or by a plain swap; the second shows only as a target that
    // differs from the running scene.
    auto leaving = [] {
      auto& director = bw::Director::instance();
      return director.isInTransition() || director.getTargetScene() != director.getRunningScene();
    };
    stage_.director.seconds(2.9);
    EXPECT_FALSE(gateOpen());
    stage_.director.tap(button);
    stage_.director.frames(2);
    EXPECT_FALSE(leaving());
    // The back key already works, and the panel it brings holds on past the 3 s.
    stage_.director.key(bw::KeyCode::Back);
    // This passes the 3 s mark, to about 3.4 s, so a gate still closed is now the panel's doing.
    stage_.director.seconds(0.5);
    auto* overlay = dynamic_cast<exitMenu*>(layer->getChildByName("exitMenu"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 100);
    EXPECT_TRUE(overlay->isPanelIn());
    EXPECT_FALSE(gateOpen());
    stage_.director.tap(button);
    stage_.director.frames(2);
    EXPECT_FALSE(leaving());
    stage_.director.key(bw::KeyCode::Back);
    stage_.director.seconds(0.6);
    EXPECT_FALSE(overlay->isPanelIn());
    EXPECT_TRUE(gateOpen());
    stage_.director.tap(button);
    EXPECT_TRUE(leaving());
  }
  // The local transport is about to be destroyed, so the stage's own goes back in first.
  BridgeTransport::setCurrent(&stage_.sent);
}

TEST_F(ExitMenuTest, TheGateOpensAfterThreeSecondsAndStaysOpenWithoutAPanel) {
  start();
  EXPECT_FALSE(gateOpen());
  EXPECT_TRUE(overlay_->getPanel());  // offline: the plain panel at once
  stage_.director.seconds(2.9);
  EXPECT_FALSE(gateOpen());
  stage_.director.seconds(0.2);
  EXPECT_TRUE(gateOpen());
  EXPECT_FALSE(overlay_->isBusy());
}

TEST_F(ExitMenuTest, BackBringsThePanelInAndStayTakesItOut) {
  start();
  stage_.director.seconds(3.1);
  // Drops what was sent while starting, so the messages found below come from the key presses and
  // the tap.
  stage_.sent.texts.clear();
  back();
  back();  // while it is still coming in: no second panel, no turning back
  EXPECT_TRUE(overlay_->isPanelIn());
  EXPECT_FALSE(gateOpen());
  EXPECT_FALSE(menu_->isEnabled());
  EXPECT_TRUE(stage_.sent.has(kHideAd));
  stage_.director.seconds(0.5);
  EXPECT_TRUE(overlay_->isPanelIn());
  const bw::Vec2 inView = worldCentre(overlay_->getPanel()->text());
  EXPECT_NEAR(inView.x, 480, 2);
  EXPECT_NEAR(inView.y, 320, 2);

  tap(Button::Stay);
  EXPECT_FALSE(overlay_->isPanelIn());
  EXPECT_TRUE(menu_->isEnabled());
  EXPECT_TRUE(stage_.sent.has(kShowAd));
  EXPECT_FALSE(gateOpen());  // reopened half a second later, once the panel is on its way
  stage_.director.seconds(0.6);
  EXPECT_TRUE(gateOpen());
  // Above the top edge of the stage, so the panel is out of view.
  EXPECT_GT(worldCentre(overlay_->getPanel()->text()).y, 640);
  EXPECT_EQ(stage_.exitStatus, -1);

  // And again, by the back key both ways.
  back();
  stage_.director.seconds(0.5);
  EXPECT_TRUE(overlay_->isPanelIn());
  back();
  stage_.director.seconds(0.6);
  EXPECT_FALSE(overlay_->isPanelIn());
  EXPECT_TRUE(gateOpen());
}

TEST_F(ExitMenuTest, ThePanelUndoesTheBannerSqueezeWhileInAndRestoresItAfter) {
  // A known 90-pixel banner on a 640-pixel screen; a scene built over a loading screen keeps the
  // banner hidden and its picture whole.
  for (bool loading : {false, true}) {
    SCOPED_TRACE(loading ? "over a loading screen" : "no loading screen");
    bw::Director::instance().reset();
    auto& settings = bw::Settings::instance();
    settings.setBool("scaleY", true);
    settings.setInt("adData", 90);
    settings.setBool("isOnLoading", loading);
    start();
    // With the 90-pixel banner the picture keeps 550 of 640 pixels, a scale of 0.859375; over a
    // loading screen it stays 1.
    const float squeezed = loading ? 1.0f : 1.0f - 90.0f / 640.0f;
    EXPECT_FLOAT_EQ(host_->getScaleY(), squeezed);
    stage_.director.seconds(3.1);
    back();
    // No wait in between: the scale changes with the key press and not when the panel has arrived.
    EXPECT_FLOAT_EQ(host_->getScaleY(), 1.0f);
    stage_.director.seconds(0.5);
    stage_.sent.texts.clear();
    back();
    EXPECT_FLOAT_EQ(host_->getScaleY(), squeezed);
    ASSERT_FALSE(stage_.sent.texts.empty());
    EXPECT_EQ(stage_.sent.texts.back(), loading ? kHideAd : kShowAd);
    stage_.director.seconds(0.6);
  }
}

TEST_F(ExitMenuTest, ALoadingScreenEndingUnderThePanelLeavesThePanelWhole) {
  // A known 90-pixel banner; the level's loading screen (no interstitial answer) ends at 6.2 s,
  // while the panel is in.
  auto& settings = bw::Settings::instance();
  settings.setBool("scaleY", true);
  settings.setInt("adData", 90);
  bw::Director::instance().runWithScene(GamePlaySceneBreakFast::createScene());
  stage_.director.frames(1);
  bw::Node* level = bw::Director::instance().getRunningScene()->getChildren().front();
  auto* loading = dynamic_cast<loadAd*>(level);
  ASSERT_NE(loading, nullptr);
  // 5 s is before the loading screen ends. With the 0.5 s and 1.5 s below the clock reaches about
  // 7 s, so the ending falls while the panel is in.
  stage_.director.seconds(5);
  ASSERT_TRUE(loading->isLoadingScreenUp());
  back();
  stage_.director.seconds(0.5);
  // Emptied so that a showAd found below could only have been sent while the panel was in.
  stage_.sent.texts.clear();
  stage_.director.seconds(1.5);
  ASSERT_FALSE(loading->isLoadingScreenUp());
  EXPECT_FLOAT_EQ(level->getScaleY(), 1.0f);  // the panel keeps the whole screen
  EXPECT_FALSE(stage_.sent.has(kShowAd));
  // Once the panel goes, the banner comes back and the level makes room for it.
  back();
  EXPECT_TRUE(stage_.sent.has(kShowAd));
  EXPECT_FLOAT_EQ(level->getScaleY(), 1.0f - 90.0f / 640.0f);
}

TEST_F(ExitMenuTest, TouchesOnThePanelDoNothingWhileItIsOut) {
  start();
  stage_.director.seconds(3.1);
  // Where quit lies once the panel is in.
  back();
  stage_.director.seconds(0.5);
  // Kept while the panel is in, because worldCentre() would follow the leaving panel.
  const bw::Vec2 quitAt = worldCentre(overlay_->getPanel()->node(Button::Quit));
  back();
  stage_.director.seconds(0.1);  // still leaving
  stage_.director.tap(quitAt);
  EXPECT_EQ(stage_.exitStatus, -1);
  EXPECT_FALSE(bw::Director::instance().hasEnded());
}

TEST_F(ExitMenuTest, QuitStopsTheSoundAndEndsTheGameWithStatusZero) {
  start();
  auto& audio = bw::AudioEngine::instance();
  audio.playBackgroundMusic("sounds/bg.mp3", true);
  ASSERT_TRUE(audio.isBackgroundMusicPlaying());
  stage_.director.seconds(3.1);
  back();
  stage_.director.seconds(0.5);
  tap(Button::Quit);
  // The stage's exiter only records, so the test goes on after the quit; 0 differs from the -1
  // that stands for no exit.
  EXPECT_EQ(stage_.exitStatus, 0);
  EXPECT_TRUE(bw::Director::instance().hasEnded());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_FALSE(audio.hasDevice());
}

TEST_F(ExitMenuTest, ThePlainPanelLiftsItsQuestion) {
  start();
  ExitPanel* panel = overlay_->getPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->hasPictures());
  EXPECT_EQ(panel->node(Button::Rate), nullptr);
  bw::Node* question = panel->text()->getChildByName("Sprite_1");
  ASSERT_NE(question, nullptr);
  // Loads the panel's file afresh as the reference, so the check is on the 80-point lift itself
  // and still holds if the position in the file is changed.
  bw::Node* fromFile = bw::SceneFile::createNode("exitMenu.csb");
  ASSERT_NE(fromFile, nullptr);
  const bw::Node* filed = fromFile->getChildByName("text")->getChildByName("Sprite_1");
  EXPECT_FLOAT_EQ(question->getPosition().y, filed->getPosition().y + 80);
}

TEST_F(ExitMenuTest, OnlineThePanelShowsRateAndTwoAppsThatOpenTheirStorePages) {
  bw::test::LocalPromoServer server;
  ASSERT_TRUE(server.running());
  overlays_test::OverlayStage::storePictures();
  // Rules and pictures must both be stored before the overlay starts; with either one unusable the
  // plain panel is built instead.
  bw::Settings::instance().setString("rulesExitMetaResponce", overlays_test::exitRules(kExitIds));
  startOnline(server);
  ExitPanel* panel = overlay_->getPanel();
  ASSERT_TRUE(panel->hasPictures());
  stage_.director.seconds(3.1);

  for (int round = 0; round < 6; ++round) {
    back();
    stage_.director.seconds(0.5);
    // Read anew in each round, as the expected cell and the expected id both depend on the row the
    // panel shows.
    const int row = panel->row();
    // Each picture shows its cell of the sheet shown in this row.
    for (int i = 0; i < 2; ++i) {
      auto* picture =
          static_cast<bw::Sprite*>(panel->node(i == 0 ? Button::Picture0 : Button::Picture1));
      EXPECT_EQ(picture->getTextureRect(), OverlayParts::cell(i, row, 200)) << round;
      EXPECT_EQ(picture->getTexture()->getWidth(), 400);
    }
    const Button picture = round % 2 == 0 ? Button::Picture0 : Button::Picture1;
    tap(picture);
    // Ids run along the sheet two to a row: Picture0 in row 0 is id 0, and Picture1 in row 1 is 1
    // + 2 * 1 = 3, the fourth id.
    const size_t id = (picture == Button::Picture0 ? 0 : 1) + 2 * static_cast<size_t>(row);
    EXPECT_EQ(stage_.urls(), std::vector<std::string>{kStore + kExitIds[id]}) << round;
    EXPECT_FALSE(overlay_->isPanelIn());
    stage_.director.seconds(0.6);
  }
  back();
  stage_.director.seconds(0.5);
  tap(Button::Rate);
  EXPECT_EQ(stage_.urls(), std::vector<std::string>{kStore + "com.veltrix.Brindlewood"});
  EXPECT_FALSE(overlay_->isPanelIn());
}

// One bad input and the log text it must leave. Ids go through exitRules(), so four are needed.
// Sheet keeps the good picture, while the other two values repoint the stored path. logLine is
// matched as part of a line.
struct HostileCase {
  const char* name;
  std::vector<std::string> ids;
  enum { Sheet, Garbage, Outside } picture;
  const char* logLine;
};

TEST_F(ExitMenuTest, RulesOrPicturesThatCannotBeTrustedGiveThePlainPanel) {
  bw::test::LocalPromoServer server;
  ASSERT_TRUE(server.running());
  // The first two cases spoil one id of the four and expect the whole set to be refused; the last
  // two keep good ids and spoil only the picture.
  const HostileCase cases[] = {
      {"id with a space",
       {"com.veltrix.exitone", "com.bad id", "c.d", "e.f"},
       HostileCase::Sheet,
       "four app ids"},
      {"id with quotes",
       {"com.veltrix.exitone", "a.b", "c\"d", "e.f"},
       HostileCase::Sheet,
       "four app ids"},
      {"sheet that is not a picture", kExitIds, HostileCase::Garbage, "cannot be shown"},
      {"sheet outside the data folder", kExitIds, HostileCase::Outside, "outside the data folder"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    bw::Director::instance().reset();
    // Two cases expect the same log text, so a line left by the first would let the second pass
    // unearned.
    stage_.log.clear();
    // Also restores the good picture path, which the case before may have repointed.
    overlays_test::OverlayStage::storePictures();
    auto& settings = bw::Settings::instance();
    settings.setString("rulesExitMetaResponce", overlays_test::exitRules(c.ids));
    if (c.picture == HostileCase::Garbage) {
      settings.setString("exitImagePath", overlays_test::OverlayStage::storeGarbage("bad.png"));
    } else if (c.picture == HostileCase::Outside) {
      // The very file that storePictures() copies, so only its place is wrong, not its content.
      settings.setString("exitImagePath",
                         std::string(BW_SOURCE_DIR) + "/tools/promo_assets/exitImage.png");
    }
    startOnline(server);
    ASSERT_NE(overlay_->getPanel(), nullptr);
    EXPECT_FALSE(overlay_->getPanel()->hasPictures());
    EXPECT_TRUE(stage_.logged(c.logLine));
    stage_.director.seconds(3.1);
    back();
    stage_.director.seconds(0.5);
    tap(Button::Stay);
    EXPECT_TRUE(stage_.urls().empty());
  }
}

TEST_F(ExitMenuTest, NoAnswerFromTheRulesServerGivesThePlainPanel) {
  overlays_test::OverlayStage::storePictures();
  // Good rules and good pictures are in place, so the missing answer is the only reason left for
  // the plain panel.
  bw::Settings::instance().setString("rulesExitMetaResponce", overlays_test::exitRules(kExitIds));
  start();  // offline: the check fails on the next frame
  stage_.director.frames(2);
  ASSERT_NE(overlay_->getPanel(), nullptr);
  EXPECT_FALSE(overlay_->getPanel()->hasPictures());
}

}  // namespace
