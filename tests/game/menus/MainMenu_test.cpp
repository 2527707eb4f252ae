/*
 * Drives the main menu on a headless director and checks it from outside: node positions, stored
 * settings, requested sounds, opened addresses and texts sent to the Java side. Tests build the
 * menu through start(), or through startPastThePrivacyPanel() where buttons or fingers matter,
 * since the greeting panel holds the touches until it is closed. Time is simulated, so each wait
 * adds to the clock left by the earlier ones. Settings and audio are shared by the whole process;
 * the fixture resets them before the menu is built.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "MenusTestSupport.h"
#include "framework/SceneParts.h"
#include "framework/TouchOwner.h"
#include "menus/GamePlaySceneSelection.h"
#include "menus/MainMenu.h"
#include "particle/ParticleSystem.h"
#include "promo/mainAd.h"
#include "support/HeadlessDirector.h"
#include "ui/MenuItemImage.h"

namespace {

using menus_test::effectCount;
using menus_test::goingTo;
using menus_test::worldCentre;

constexpr const char* kStoreSearch = "market://search?q=pub:veltrix+Studio";

class MainMenuTest : public ::testing::Test {
 protected:
  // Builds the menu and runs it as the splash hands it over; its entry finishes at once.
  MainMenu* start() {
    bw::Scene* scene = MainMenu::createScene();
    bw::Director::instance().runWithScene(scene);
    director_.frames(1);
    menu_ = menus_test::targetScreen<MainMenu>();
    return menu_;
  }
  // Started, and the privacy panel it greets the player with closed as a player does: its OK
  // answers 2 s after the menu was built, and the panel holds the menu as it goes out.
  MainMenu* startPastThePrivacyPanel() {
    if (!start()) return nullptr;
    director_.seconds(2);
    auto* overlay = dynamic_cast<mainAd*>(menu_->getChildByName("mainAd"));
    EXPECT_NE(overlay, nullptr);
    if (!overlay) return nullptr;
    director_.tap(worldCentre(SceneParts::findPath(overlay->getPolicyPanel(), {"btnOk"})));
    director_.seconds(0.6);
    // If something still held the touches, later taps would be ignored, and tests that expect
    // nothing to happen would pass for the wrong reason. The message lists the holders.
    EXPECT_TRUE(TouchOwner::isFree()) << TouchOwner::holders();
    // Forgets the sounds of the start and of the OK tap, so that effectCount() in a test counts
    // only what that test causes.
    bw::AudioEngine::instance().clearRequests();
    return menu_;
  }
  // Reading takes the list: a second call reports only what was opened since the first.
  std::vector<std::string> urls() { return bw::System::instance().takeOpenedUrls(); }

  // Declared before director_, so the start settings and the recorders are in place before the
  // director is built and outlive it, members being destroyed in reverse order.
  menus_test::MenusFixture fixture_;
  bw::test::HeadlessDirector director_;
  MainMenu* menu_ = nullptr;
};

TEST_F(MainMenuTest, BuildsWithItsPartsAndTheAdStateItStartsFrom) {
  ASSERT_NE(start(), nullptr);
  ASSERT_NE(menu_->getPlayButton(), nullptr);
  ASSERT_NE(menu_->getMoreFunButton(), nullptr);
  ASSERT_NE(menu_->getFirstEye(), nullptr);
  ASSERT_NE(menu_->getSecondEye(), nullptr);
  EXPECT_NE(menu_->getFirstEye(), menu_->getSecondEye());
  ASSERT_NE(menu_->getFingerTrail(), nullptr);
  EXPECT_FALSE(menu_->getFingerTrail()->isActive());

  // Each fallback below is the opposite of the expected value, so a key that was never stored
  // fails the check. The fixture set bannerAllowed to false, so true here comes from the menu.
  auto& settings = bw::Settings::instance();
  EXPECT_TRUE(settings.getBool("bannerAllowed", false));
  EXPECT_FALSE(settings.getBool("isAdShowing", true));
  EXPECT_TRUE(settings.getBool("isOnMain", false));
  EXPECT_GE(fixture_.javaSide.indexOf("hideAd"), 0);
  EXPECT_FLOAT_EQ(menu_->getScaleY(), 1.0f);

  ASSERT_NE(menu_->getSoundItem(), nullptr);
  EXPECT_EQ(menu_->getSoundItem()->getPosition(), bw::Vec2(230, 60));
  const auto& requests = bw::AudioEngine::instance().requests();
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const bw::AudioRequest& r) {
    return r.kind == "music" && r.file == "sounds/bg.mp3" && r.loop;
  }));
  EXPECT_EQ(effectCount("sounds/welcome.mp3"), 1u);
}

TEST_F(MainMenuTest, TitleDropsInAfterASecondAndExpressionsPlayEverySixSeconds) {
  ASSERT_NE(start(), nullptr);
  bw::Node* word = menu_->getChildren().front()->findDescendantByName("TitleWord");
  ASSERT_NE(word, nullptr);
  const float restY = word->getParent()->getContentSize().height / 2;
  // Held out of view until the title comes in.
  director_.seconds(0.9);
  // 640 is the top edge of the stage, so the word's origin lies above the visible area.
  EXPECT_GT(word->convertToWorldSpace({0, 0}).y, 640.0f);
  director_.seconds(1.2);
  EXPECT_NEAR(word->getPosition().y, restY, 10.0f);

  const std::regex expression("sounds/expressions/[0-5]\\.mp3");
  auto expressions = [&] {
    size_t n = 0;
    for (const auto& r : bw::AudioEngine::instance().requests()) {
      if (r.kind == "effect" && std::regex_match(r.file, expression)) ++n;
    }
    return n;
  };
  // The waits so far make 2.1 s, so this one ends at 5.9 s, just short of the first expression.
  // The next steps reach 6.1 s and 12.1 s, each a little past a multiple of six.
  director_.seconds(5.9 - 2.1);
  EXPECT_EQ(expressions(), 0u);
  director_.seconds(0.2);
  EXPECT_EQ(expressions(), 1u);
  director_.seconds(6.0);
  EXPECT_EQ(expressions(), 2u);
}

TEST_F(MainMenuTest, CharactersBreatheAndBlinkOnTheirCycle) {
  ASSERT_NE(start(), nullptr);
  bw::Node* girl = menu_->getChildren().front()->findDescendantByName("GirlMain");
  bw::Node* blink = menu_->getChildren().front()->findDescendantByName("GirlEyesClosed");
  ASSERT_NE(girl, nullptr);
  ASSERT_NE(blink, nullptr);
  const float rest = girl->getScaleY();
  director_.seconds(0.4);
  EXPECT_FLOAT_EQ(girl->getScaleY(), rest);
  director_.seconds(0.9);  // half way through the breath that starts at 0.5 s
  EXPECT_GT(girl->getScaleY(), rest * 1.01f);
  // The expression starts at 2.5 s with a blink, and again one cycle (5 s) later.
  for (double cycleStart : {2.5, 7.5}) {
    bool blinked = false;
    // Steps one frame at a time, because a short blink could be missed by a single long wait. The
    // first pass watches from 1.3 s to 3.1 s, the second from there to 8.1 s, so the quiet stretch
    // between two blinks is checked too.
    while (bw::Director::instance().getGameTime() < cycleStart + 0.6) {
      director_.frames(1);
      if (bw::Director::instance().getGameTime() < cycleStart) {
        EXPECT_FALSE(blink->isVisible());
      }
      blinked = blinked || blink->isVisible();
    }
    EXPECT_TRUE(blinked) << "cycle at " << cycleStart;
    EXPECT_FALSE(blink->isVisible());
  }
}

TEST_F(MainMenuTest, TouchesDoNothingWhileTheGateIsClosed) {
  ASSERT_NE(startPastThePrivacyPanel(), nullptr);
  const bw::Vec2 eyeRest = menu_->getFirstEye()->getPosition();
  // The hold lasts as long as this object, here to the end of the test. Taking it lowers
  // touchState at once.
  const TouchOwner::Hold panel = TouchOwner::hold("a panel");
  EXPECT_FALSE(bw::Settings::instance().getBool("touchState", true));
  director_.touchDown(0, {900, 600});
  EXPECT_EQ(menu_->getFirstEye()->getPosition(), eyeRest);
  director_.touchUp(0, {900, 600});
  director_.tap(worldCentre(menu_->getMoreFunButton()));
  director_.tap(worldCentre(menu_->getPlayButton()));
  director_.frames(3);
  EXPECT_TRUE(urls().empty());
  EXPECT_EQ(effectCount("sounds/selection.mp3"), 0u);
  EXPECT_FALSE(bw::Director::instance().isInTransition());
  EXPECT_TRUE(goingTo<MainMenu>());
}

TEST_F(MainMenuTest, EyesFollowTheFingerAndGoBackWhenItLifts) {
  ASSERT_NE(startPastThePrivacyPanel(), nullptr);
  bw::Node* eye = menu_->getFirstEye();
  bw::Node* other = menu_->getSecondEye();
  const bw::Vec2 rest = eye->getPosition();
  const bw::Vec2 otherRest = other->getPosition();
  // Near the top right corner, and later near the bottom left one, so the finger is clearly on one
  // side of the eyes and then on the other.
  director_.touchDown(0, {950, 630});
  EXPECT_GT(eye->getPosition().x, rest.x);
  EXPECT_GT(eye->getPosition().y, rest.y);
  EXPECT_GT(other->getPosition().x, otherRest.x);
  director_.touchMove(0, {10, 10});
  EXPECT_LT(eye->getPosition().x, rest.x);
  EXPECT_LT(eye->getPosition().y, rest.y);
  // The trail follows the finger but never emits in the menu.
  EXPECT_EQ(menu_->getFingerTrail()->getPosition(), bw::Vec2(10, 10));
  director_.touchUp(0, {10, 10});
  EXPECT_EQ(eye->getPosition(), rest);
  EXPECT_EQ(other->getPosition(), otherRest);
  EXPECT_FALSE(menu_->getFingerTrail()->isActive());
}

TEST_F(MainMenuTest, MoreFunOpensTheStoreSearchAndStays) {
  ASSERT_NE(startPastThePrivacyPanel(), nullptr);
  bw::AudioEngine::instance().clearRequests();
  director_.tap(worldCentre(menu_->getMoreFunButton()));
  EXPECT_EQ(urls(), std::vector<std::string>{kStoreSearch});
  const auto& requests = bw::AudioEngine::instance().requests();
  ASSERT_GE(requests.size(), 2u);
  // The log was emptied just before the tap, so these indexes are the tap's own. The stop has to
  // come first, or it would cut off the selection sound.
  EXPECT_EQ(requests[0].kind, "stopEffects");
  EXPECT_EQ(requests[1].file, "sounds/selection.mp3");
  director_.seconds(1);
  EXPECT_FALSE(bw::Director::instance().isInTransition());
  EXPECT_TRUE(goingTo<MainMenu>());
}

TEST_F(MainMenuTest, PlayButtonAsksForTheBannerShowsItAndLeavesForTheMap) {
  ASSERT_NE(startPastThePrivacyPanel(), nullptr);
  // The start has already sent texts such as hideAd, and indexOf() finds the first match, so old
  // entries could spoil the order checked below.
  fixture_.javaSide.sent.clear();
  director_.tap(worldCentre(menu_->getPlayButton()));
  EXPECT_FALSE(bw::Settings::instance().getBool("isOnMain", true));
  EXPECT_EQ(effectCount("sounds/selection.mp3"), 1u);

  // The three calls, in order: the banner request, then (with "isOnMain" already false) the
  // banner shown, then the fade to the map.
  const auto& sent = fixture_.javaSide.sent;
  const long banner = fixture_.javaSide.indexOf("loadAdMobBanner");
  const long show = fixture_.javaSide.indexOf("showAd");
  ASSERT_GE(banner, 0);
  ASSERT_GT(show, banner);
  // onMain was copied when the text was sent, so false here proves the flag was lowered before the
  // request and not after it.
  EXPECT_FALSE(sent[static_cast<size_t>(show)].onMain);
  EXPECT_TRUE(bw::Director::instance().isInTransition());
  EXPECT_TRUE(goingTo<GamePlaySceneSelection>());
  // The menu stopped its own timers (the character cycle, the expression sounds).
  EXPECT_EQ(menu_->getNumberOfRunningActions(), 0u);
}

TEST_F(MainMenuTest, ASecondTapDuringTheFadeDoesNothing) {
  ASSERT_NE(startPastThePrivacyPanel(), nullptr);
  director_.tap(worldCentre(menu_->getPlayButton()));
  ASSERT_TRUE(bw::Director::instance().isInTransition());
  auto* map = menus_test::targetScreen<GamePlaySceneSelection>();
  ASSERT_NE(map, nullptr);
  const size_t sentBefore = fixture_.javaSide.sent.size();
  director_.seconds(0.2);
  director_.tap(worldCentre(menu_->getPlayButton()));
  director_.tap(worldCentre(menu_->getMoreFunButton()));
  EXPECT_EQ(fixture_.javaSide.sent.size(), sentBefore);
  EXPECT_TRUE(urls().empty());
  EXPECT_EQ(effectCount("sounds/selection.mp3"), 1u);
  director_.seconds(0.5);
  EXPECT_FALSE(bw::Director::instance().isInTransition());
  // The same object as before the second tap: no second map was built and swapped in.
  EXPECT_EQ(menus_test::targetScreen<GamePlaySceneSelection>(), map);
}

TEST_F(MainMenuTest, ATouchOnBothButtonsOpensTheStoreAndThenLeaves) {
  ASSERT_NE(startPastThePrivacyPanel(), nullptr);
  // Lay the more-fun button over the play button.
  menu_->getMoreFunButton()->setPosition(menu_->getPlayButton()->getPosition());
  director_.tap(worldCentre(menu_->getPlayButton()));
  EXPECT_EQ(urls(), std::vector<std::string>{kStoreSearch});
  // One touch reaches both handlers and each plays the selection sound, hence two; opening the
  // store does not stop the way to the map.
  EXPECT_EQ(effectCount("sounds/selection.mp3"), 2u);
  EXPECT_TRUE(goingTo<GamePlaySceneSelection>());
}

TEST_F(MainMenuTest, WithMusicOffNoMusicStartsButVoicesPlay) {
  // Set after the fixture, which turns the sound on, and before start(), since the menu asks for
  // its music while it is being started. effectState stays true.
  bw::Settings::instance().setBool("soundState", false);
  ASSERT_NE(start(), nullptr);
  director_.seconds(6.1);
  size_t expressions = 0;
  for (const auto& r : bw::AudioEngine::instance().requests()) {
    EXPECT_NE(r.kind, "music") << r.file;
    if (r.file.rfind("sounds/expressions/", 0) == 0) ++expressions;
  }
  EXPECT_EQ(effectCount("sounds/welcome.mp3"), 1u);
  EXPECT_EQ(expressions, 1u);
}

}  // namespace
