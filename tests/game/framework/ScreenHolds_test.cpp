// Who gets a touch: while anything holds the screen (an exit panel, a main-menu panel, a loading
// screen, the level-complete board, a scene change) the scene behind gets none; once the holder
// goes, the scene answers again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/Config.h"
#include "base/Settings.h"
#include "base/System.h"
#include "framework/SceneParts.h"
#include "framework/TouchOwner.h"
#include "game/levels/LevelTestSupport.h"
#include "game/promo/OverlayTestSupport.h"
#include "levels/GamePlaySceneBreakFast.h"
#include "levels/LevelFrame.h"
#include "menus/GamePlaySceneSelection.h"
#include "menus/MainMenu.h"
#include "net/LocalPromoServer.h"
#include "particle/ParticleSystem.h"
#include "promo/ExitPanel.h"
#include "promo/exitMenu.h"
#include "promo/mainAd.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "services/LevelUp.h"
#include "support/HeadlessDirector.h"

namespace {

using overlays_test::worldCentre;

enum class Screen { Map, Level, Menu };

struct Touch {
  const char* name;
  // Touches the screen; the answer is what the screen did with it.
  std::function<void(bw::test::HeadlessDirector&)> touch;
};

struct Holder {
  const char* name;
  Screen screen;
  // Brings the holder in over a screen that has just come in (at 1 s of its life).
  std::function<void(bw::test::HeadlessDirector&)> bringIn;
  // Takes it out again; null for a holder the player leaves only through its own buttons.
  std::function<void(bw::test::HeadlessDirector&)> takeOut;
  // What the holder itself does with a tap that misses its buttons.
  const char* ownAnswer = "";
};

bw::Layer* screenLayer() { return levels_test::runningLayer(); }

bw::Vec2 centreOf(const char* name) {
  return worldCentre(screenLayer()->findDescendantByName(name));
}

void back(bw::test::HeadlessDirector& d) { d.key(bw::KeyCode::Back); }

class ScreenHoldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    levels_test::writeStartValues();
    bw::AudioEngine::instance().useDevice(false);
    bw::AudioEngine::instance().clearRequests();
  }

  void TearDown() override { BridgeTransport::setCurrent(nullptr); }

  // The screen, with the Java side closing each interstitial at once unless the loading screen
  // is to stay up.
  void open(Screen screen, bool loadingStaysUp = false) {
    BridgeTransport::setCurrent(loadingStaysUp ? static_cast<BridgeTransport*>(&stage_.sent)
                                               : &closingSide_);
    bw::Director::instance().reset();
    bw::AudioEngine::instance().stopAllEffects();
    bw::Settings::instance().setBool("soundState", true);
    switch (screen) {
      case Screen::Map:
        bw::Director::instance().runWithScene(GamePlaySceneSelection::createScene());
        break;
      case Screen::Level:
        bw::Director::instance().runWithScene(GamePlaySceneBreakFast::createScene());
        break;
      case Screen::Menu:
        bw::Director::instance().runWithScene(MainMenu::createScene());
        break;
    }
    stage_.director.seconds(1);
    bw::AudioEngine::instance().clearRequests();
    stage_.urls();
  }

  // Whatever a touch can make a screen do: leave, switch the sound, open a page, start a level.
  std::string answer() {
    std::string done;
    auto& director = bw::Director::instance();
    if (director.isInTransition() || director.getTargetScene() != director.getRunningScene()) {
      done += "left ";
    }
    if (!bw::Settings::instance().getBool("soundState", true)) done += "sound switched ";
    if (!stage_.urls().empty()) done += "page opened ";
    if (levels_test::timesPlayed("sounds/selection.mp3") > 0) done += "clicked ";
    auto* map = dynamic_cast<GamePlaySceneSelection*>(screenLayer());
    if (map && map->isBusy()) done += "level started ";
    return done;
  }

  std::vector<Touch> touchesOn(Screen screen) {
    switch (screen) {
      case Screen::Map:
        return {
            {"a level button", [](auto& d) { d.tap(centreOf("btn2")); }},
            {"home",
             [](auto& d) {
               d.tap({780, 60});
             }},
            {"the sound button",
             [](auto& d) {
               d.tap({900, 60});
             }},
        };
      case Screen::Level:
        return {
            {"home",
             [](auto& d) { d.tap(dynamic_cast<LevelFrame*>(screenLayer())->layout().home); }},
            {"the sound button",
             [](auto& d) { d.tap(dynamic_cast<LevelFrame*>(screenLayer())->layout().sound); }},
        };
      case Screen::Menu:
        return {
            {"Play", [](auto& d) { d.tap(centreOf("Play")); }},
            {"More Fun", [](auto& d) { d.tap(centreOf("moreFun")); }},
            {"the sound button",
             [](auto& d) {
               d.tap({230, 60});
             }},
        };
    }
    return {};
  }

  overlays_test::OverlayStage stage_;
  bw::test::InterstitialClosingSide closingSide_;
};

// The panel's text, where no button is: a tap there does nothing either.
void tapPanelText(bw::test::HeadlessDirector& d) {
  if (auto* overlay = dynamic_cast<exitMenu*>(screenLayer()->getChildByName("exitMenu"))) {
    d.tap(worldCentre(SceneParts::findPath(overlay->getPanel()->text(), {"Sprite_1"})));
  } else {
    d.tap({480, 330});  // the privacy panel's text
  }
}

const std::vector<Holder>& holders() {
  static const std::vector<Holder> all = {
      {"the exit overlay's first 3 s on the map", Screen::Map, [](auto&) {},
       [](auto& d) { d.seconds(2.1); }},
      {"the exit overlay's first 3 s in a level", Screen::Level, [](auto&) {},
       [](auto& d) { d.seconds(2.1); }},
      {"the exit panel brought in during the first 3 s", Screen::Map,
       [](auto& d) {
         back(d);
         d.seconds(2.5);  // past the 3 s: the panel still holds
       },
       [](auto& d) {
         back(d);
         d.seconds(0.6);
       }},
      {"the exit panel in a level", Screen::Level,
       [](auto& d) {
         d.seconds(2.1);
         back(d);
         d.seconds(0.5);
         tapPanelText(d);
       },
       [](auto& d) {
         back(d);
         d.seconds(0.6);
       }},
      {"stay, then back again within 0.5 s", Screen::Map,
       [](auto& d) {
         d.seconds(2.1);
         back(d);
         d.seconds(0.5);
         back(d);  // out, as "stay" takes it
         d.seconds(0.2);
         back(d);         // in again
         d.seconds(0.5);  // the first closing's 0.5 s are over
       },
       [](auto& d) {
         back(d);
         d.seconds(0.6);
       }},
      {"the loading screen", Screen::Level, [](auto& d) { d.seconds(2.5); },
       [](auto& d) { d.seconds(3); }},
      {"the privacy panel", Screen::Menu,
       [](auto& d) {
         d.seconds(1.1);
         tapPanelText(d);
       },
       [](auto& d) {
         d.tap(worldCentre(SceneParts::findPath(
             dynamic_cast<mainAd*>(screenLayer()->getChildByName("mainAd"))->getPolicyPanel(),
             {"btnOk"})));
         d.seconds(0.6);
       }},
      {"the level-complete board", Screen::Level,
       [](auto& d) {
         d.seconds(2.1);
         LevelUp* board = LevelUp::createLevelUp(nullptr, screenLayer(), 1);
         screenLayer()->addChild(board, 20);
         board->showLevel();
         d.seconds(1.5);
       },
       nullptr, "clicked "},
  };
  return all;
}

TEST_F(ScreenHoldsTest, NothingBehindAHolderAnswersAndEverythingDoesOnceItGoes) {
  for (const Holder& holder : holders()) {
    for (const Touch& touch : touchesOn(holder.screen)) {
      SCOPED_TRACE(std::string(holder.name) + ", " + touch.name);
      open(holder.screen, std::string(holder.name) == "the loading screen");
      holder.bringIn(stage_.director);
      EXPECT_FALSE(TouchOwner::isFree());
      EXPECT_FALSE(bw::Settings::instance().getBool("touchState", true));
      bw::AudioEngine::instance().clearRequests();
      stage_.urls();
      touch.touch(stage_.director);
      stage_.director.frames(2);
      EXPECT_EQ(answer(), holder.ownAnswer);
      if (!holder.takeOut) continue;
      holder.takeOut(stage_.director);
      EXPECT_TRUE(TouchOwner::isFree()) << TouchOwner::holders();
      EXPECT_TRUE(bw::Settings::instance().getBool("touchState", false));
      bw::AudioEngine::instance().clearRequests();
      touch.touch(stage_.director);
      stage_.director.frames(2);
      EXPECT_NE(answer(), "");
    }
  }
}

// Under the ad card the main menu hears nothing either; closing it gives the menu back.
TEST_F(ScreenHoldsTest, TheAdCardHoldsTheMainMenu) {
  bw::test::LocalPromoServer server;
  ASSERT_TRUE(server.running());
  for (const char* under : {"Play", "moreFun"}) {
    SCOPED_TRACE(under);
    bw::Config::instance().set("promoUrl", server.base());
    overlays_test::OverlayStage::storePictures();
    bw::Settings::instance().setString(
        "rulesMetaResponce",
        overlays_test::startRules("off", "off", overlays_test::kThumbnailIds, "com.veltrix.adapp"));
    open(Screen::Menu);
    auto* overlay = dynamic_cast<mainAd*>(screenLayer()->getChildByName("mainAd"));
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(bw::test::runFramesUntil(
        stage_.director, [overlay] { return overlay->getAdPanel()->getOpacity() == 255; }));
    stage_.director.seconds(1.5);
    ASSERT_FALSE(TouchOwner::isFree());
    stage_.director.tap(centreOf(under));
    stage_.director.frames(2);
    EXPECT_EQ(answer(), "");
    stage_.director.tap(worldCentre(SceneParts::findPath(overlay->getAdPanel(), {"cross"})));
    stage_.director.seconds(0.6);
    EXPECT_TRUE(TouchOwner::isFree()) << TouchOwner::holders();
    stage_.urls();
    stage_.director.tap(centreOf(under));
    stage_.director.frames(2);
    EXPECT_NE(answer(), "");
  }
}

// The exit panel over the level-complete board: the board's buttons wait until the panel goes.
TEST_F(ScreenHoldsTest, TheBoardsButtonsDoNotAnswerUnderTheExitPanel) {
  open(Screen::Level);
  stage_.director.seconds(2.1);
  LevelUp* board = LevelUp::createLevelUp(nullptr, screenLayer(), 1);
  screenLayer()->addChild(board, 20);
  board->showLevel();
  stage_.director.seconds(1.5);
  back(stage_.director);
  stage_.director.seconds(0.5);
  stage_.director.tap(worldCentre(board->getNextButton()));
  stage_.director.frames(2);
  EXPECT_EQ(answer(), "");
  back(stage_.director);
  stage_.director.seconds(0.6);
  stage_.director.tap(worldCentre(board->getNextButton()));
  EXPECT_NE(answer().find("left"), std::string::npos);
}

// A finger carrying something when a holder comes is let go as if it had lifted where it came
// down: its later moves and its lift reach nothing.
TEST_F(ScreenHoldsTest, ADragUnderWayIsLetGoWhenAPanelComes) {
  open(Screen::Level);
  stage_.director.seconds(2.1);
  auto* level = dynamic_cast<LevelFrame*>(screenLayer());
  ASSERT_NE(level, nullptr);
  stage_.director.touchDown(0, {300, 300});
  stage_.director.touchMove(0, {320, 300});
  ASSERT_TRUE(level->touchSparkle()->isActive());
  back(stage_.director);  // the exit panel comes in while the finger is down
  EXPECT_FALSE(level->touchSparkle()->isActive());
  stage_.director.touchMove(0, {600, 200});
  stage_.director.frames(1);
  EXPECT_TRUE(levels_test::near(level->touchSparkle()->getPosition(), {320, 300}));
  stage_.director.touchUp(0, {600, 200});
  EXPECT_FALSE(level->touchSparkle()->isActive());
}

}  // namespace
