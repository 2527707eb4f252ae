/*
 * Plays the promotion overlay from outside: taps, the Back key and stepped time go in, and opened
 * pages, visible panels and shared settings are read back. start() hangs the overlay on a host
 * screen and is enough for the offline case; startOnline() first points the configuration at a
 * local server and stores rules and pictures, then calls start(). The two switches and the app ids
 * in the start rules decide whether the ad card, the policy or no panel comes in. Order matters:
 * settings are stored before the overlay is created, and taps count from about 2 s on.
 */
#include "promo/mainAd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Config.h"
#include "base/Settings.h"
#include "framework/SceneFactory.h"
#include "game/promo/OverlayTestSupport.h"
#include "net/LocalPromoServer.h"
#include "promo/ExitPanel.h"
#include "promo/OverlayParts.h"
#include "promo/Promotion.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

using overlays_test::kExitIds;
using overlays_test::kStore;
using overlays_test::kThumbnailIds;
using overlays_test::worldCentre;

class Host : public loadAd {
 public:
  bool init() override { return bw::Layer::init(); }
};

// Judges by the centre alone: it has to lie strictly inside the 960 x 640 design area. A node
// partly over the edge still counts, and opacity is not looked at.
bool inView(const bw::Node* node) {
  const bw::Vec2 at = worldCentre(node);
  return node->isVisible() && at.x > 0 && at.x < 960 && at.y > 0 && at.y < 640;
}

// A flag that was never stored reads as false, so the tests that expect true prove that it was
// written.
bool adShowing() { return bw::Settings::instance().getBool("isAdShowing", false); }

class MainAdTest : public ::testing::Test {
 protected:
  // The host is in the scene before the overlay is created for it and added at z 30. One frame
  // runs before the overlay is handed back.
  mainAd* start() {
    bw::Scene* scene = bw::Scene::create();
    host_ = createScreen<Host>();
    scene->addChild(host_);
    overlay_ = mainAd::createmainAd(nullptr, host_);
    host_->addChild(overlay_, 30);
    bw::Director::instance().runWithScene(scene);
    stage_.director.frames(1);
    return overlay_;
  }
  // With the promotion server answering its checks and what the downloader stored (changed by
  // `tweak`), once both checks have answered and, with `waitUntilReady`, past its first 2.5 s.
  mainAd* startOnline(const std::string& startRules, bool waitUntilReady = true,
                      const std::function<void()>& tweak = nullptr) {
    EXPECT_TRUE(server_.running());
    bw::Config::instance().set("promoUrl", server_.base());
    overlays_test::OverlayStage::storePictures();
    auto& settings = bw::Settings::instance();
    settings.setString("rulesMetaResponce", startRules);
    settings.setString("rulesExitMetaResponce", overlays_test::exitRules(kExitIds));
    // Runs after the default rules and pictures are stored, so it can replace them, and before
    // start(), so the overlay is created with the changed values.
    if (tweak) tweak();
    start();
    // The quit panel's existence is the sign that the checks have been answered. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value, so after a timeout the
    // failure is recorded and the test goes on.
    EXPECT_TRUE(bw::test::runFramesUntil(stage_.director, [this] {
      return overlay_->getExitPanel() && stage_.director.director().getGameTime() > 0.2;
    }));
    if (waitUntilReady) stage_.director.seconds(2.5);
    return overlay_;
  }
  void tap(const bw::Node* node) { stage_.director.tap(worldCentre(node)); }
  void back() { stage_.director.key(bw::KeyCode::Back); }

  overlays_test::OverlayStage stage_;
  bw::test::LocalPromoServer server_;
  Host* host_ = nullptr;
  mainAd* overlay_ = nullptr;
};

TEST_F(MainAdTest, OfflineThePolicyComesInAndBackOpensThePlainQuitPanel) {
  start();
  stage_.director.seconds(0.6);
  EXPECT_TRUE(inView(overlay_->getPolicyPanel()));
  EXPECT_FALSE(overlay_->getPrivacyButton()->isVisible());
  EXPECT_FALSE(overlay_->getThumbnail()->isVisible());
  EXPECT_FALSE(overlay_->getAdPanel()->isVisible());
  ASSERT_NE(overlay_->getExitPanel(), nullptr);
  EXPECT_FALSE(overlay_->getExitPanel()->hasPictures());

  back();  // the first press only takes the policy out
  stage_.director.seconds(0.6);
  EXPECT_FALSE(inView(overlay_->getPolicyPanel()));
  EXPECT_FALSE(overlay_->isExitOpen());
  // Back acts here at about 1.2 s and acted above at 0.6 s, so the 2 s wait concerns taps and not
  // this key.
  back();
  stage_.director.seconds(0.5);
  EXPECT_TRUE(overlay_->isExitOpen());
  EXPECT_TRUE(inView(overlay_->getExitPanel()->text()));
  // The steps add up to 0.6 + 0.6 + 0.5 + 0.4 = 2.1 s, just past the limit.
  stage_.director.seconds(0.4);  // the overlay answers taps from 2 s on
  tap(overlay_->getExitPanel()->node(ExitPanel::Button::Stay));
  stage_.director.seconds(0.6);
  EXPECT_FALSE(overlay_->isExitOpen());
  EXPECT_FALSE(inView(overlay_->getExitPanel()->text()));
  EXPECT_TRUE(stage_.urls().empty());
}

TEST_F(MainAdTest, TapsInTheFirstTwoSecondsDoNothing) {
  startOnline(overlays_test::startRules("off", "off", kThumbnailIds, "com.veltrix.adapp"), false);
  // The wait for the checks takes a varying time, so only the rest up to 1.2 s is run: after 0.3
  // s, another 0.9 s. This relies on the checks being answered before 1.2 s.
  stage_.director.seconds(1.2 - stage_.director.director().getGameTime());
  ASSERT_EQ(overlay_->getAdPanel()->getOpacity(), 255);  // the card is in already
  tap(overlay_->getAdPanel());
  // Ends at about 1.8 s, still short of the 2 s limit, yet long enough for a card on its way out
  // to have left and opened its page.
  stage_.director.seconds(0.6);
  EXPECT_FALSE(overlay_->isReady());
  EXPECT_TRUE(stage_.urls().empty());
  EXPECT_TRUE(inView(overlay_->getAdPanel()));
}

TEST_F(MainAdTest, TheAdCardComesInAndItsPictureOpensItsStorePage) {
  startOnline(overlays_test::startRules("off", "off", kThumbnailIds, "com.veltrix.adapp"));
  bw::Sprite* ad = overlay_->getAdPanel();
  EXPECT_EQ(ad->getOpacity(), 255);
  EXPECT_TRUE(inView(ad));
  EXPECT_EQ(ad->getTexture()->getWidth(), 480);  // the downloaded picture
  EXPECT_TRUE(adShowing());
  // The loading screen of loadAd takes its case from this same setting. The default of 0 differs
  // from the expected 1, so the value must have been stored.
  EXPECT_EQ(bw::Settings::instance().getInt("useCase", 0), 1);
  tap(ad);
  EXPECT_TRUE(stage_.urls().empty());  // opened on its way out
  stage_.director.seconds(0.6);
  // Comparing the whole list also proves that one tap opens one page and not two.
  EXPECT_EQ(stage_.urls(), std::vector<std::string>{kStore + "com.veltrix.adapp"});
  EXPECT_FALSE(inView(ad));
  EXPECT_FALSE(adShowing());
}

TEST_F(MainAdTest, TheThumbnailCyclesThroughFourAppsAndLinksToTheOneShown) {
  // Both switches on: no panel comes in, and the thumbnail answers once the overlay is ready.
  startOnline(overlays_test::startRules("on", "on", kThumbnailIds, "com.veltrix.adapp"), false);
  bw::Sprite* thumbnail = overlay_->getThumbnail();
  ASSERT_TRUE(bw::test::runFramesUntil(stage_.director, [&] { return thumbnail->isVisible(); }));
  EXPECT_EQ(thumbnail->getOpacity(), 255);
  EXPECT_EQ(overlay_->getThumbnailFrame(), 0);
  EXPECT_EQ(thumbnail->getTextureRect(), OverlayParts::cell(0, 1, 150));
  // Shifts the checks to the middle of each 0.7 s period, so a frame more or less cannot move them
  // onto a neighbouring picture.
  stage_.director.seconds(0.35);  // half way through a picture's time
  const bw::Rect cells[] = {OverlayParts::cell(1, 0, 150), OverlayParts::cell(0, 1, 150),
                            OverlayParts::cell(1, 1, 150), OverlayParts::cell(0, 0, 150)};
  // The table begins with frame 1, and (step + 1) % 4 brings its last entry, step 3, back to frame
  // 0.
  for (int step = 0; step < 4; ++step) {
    stage_.director.seconds(0.7);
    EXPECT_EQ(overlay_->getThumbnailFrame(), (step + 1) % 4);
    EXPECT_EQ(thumbnail->getTextureRect(), cells[step]) << step;
  }
  // Now 0.35 + 5 * 0.7 = 3.85 s have passed since the thumbnail appeared: the overlay is ready and
  // the frame is 5 % 4 = 1.
  stage_.director.seconds(0.7);
  ASSERT_TRUE(overlay_->isReady());
  EXPECT_FALSE(adShowing());
  // Read before the tap, so the expected page belongs to the app on show at that moment.
  const int frame = overlay_->getThumbnailFrame();
  EXPECT_EQ(frame, 1);
  tap(thumbnail);
  EXPECT_EQ(stage_.urls(), std::vector<std::string>{kStore + kThumbnailIds[frame]});
}

TEST_F(MainAdTest, ThePrivacyButtonBringsThePolicyWhoseLinkOpensThePrivacyPage) {
  bw::Config::instance().set("privacyHost", "https://example.org/");
  startOnline(overlays_test::startRules("on", "off", kThumbnailIds, "com.veltrix.adapp"));
  // The ad card is in; the cross takes it out without a store page.
  tap(overlay_->getAdPanel()->getChildByName("cross"));
  stage_.director.seconds(0.6);
  EXPECT_TRUE(stage_.urls().empty());
  // The privacy button is there once the ad card has left; the offline test finds it hidden while
  // the policy is up.
  ASSERT_TRUE(overlay_->getPrivacyButton()->isVisible());

  tap(overlay_->getPrivacyButton());
  stage_.director.seconds(0.6);
  EXPECT_TRUE(inView(overlay_->getPolicyPanel()));
  EXPECT_TRUE(adShowing());
  tap(overlay_->getThumbnail());  // not while the policy is up
  EXPECT_TRUE(stage_.urls().empty());

  // The link's page opens with the tap itself, while the ad picture's page waits until its card is
  // on the way out.
  tap(overlay_->getPolicyPanel()->getChildByName("link"));
  // The page name is appended directly to privacyHost, which brings the slash between them.
  EXPECT_EQ(stage_.urls(), std::vector<std::string>{"https://example.org/PrivacyPolicy.php"});
  stage_.director.seconds(0.6);
  EXPECT_FALSE(inView(overlay_->getPolicyPanel()));
  EXPECT_TRUE(overlay_->getPrivacyButton()->isVisible());
  EXPECT_FALSE(adShowing());

  // The privacy button again, and its OK button.
  tap(overlay_->getPrivacyButton());
  stage_.director.seconds(0.6);
  tap(overlay_->getPolicyPanel()->getChildByName("btnOk"));
  stage_.director.seconds(0.6);
  EXPECT_FALSE(inView(overlay_->getPolicyPanel()));
  EXPECT_FALSE(adShowing());
  // Can be empty after the link's page above only because urls() gives what was opened since it
  // was last read.
  EXPECT_TRUE(stage_.urls().empty());
}

TEST_F(MainAdTest, OnlineTheQuitPanelShowsTwoAppsOfARowChosenEachTime) {
  startOnline(overlays_test::startRules("on", "on", kThumbnailIds, "com.veltrix.adapp"));
  ExitPanel* panel = overlay_->getExitPanel();
  ASSERT_TRUE(panel->hasPictures());
  bool rowsSeen[2] = {false, false};
  // If both rows are equally likely, eight rounds miss one of them with a chance of 2 * (1/2)^8 =
  // 1/128.
  for (int round = 0; round < 8; ++round) {
    back();
    stage_.director.seconds(0.5);
    ASSERT_TRUE(overlay_->isExitOpen());
    rowsSeen[panel->row()] = true;
    tap(panel->node(ExitPanel::Button::Picture0));
    // Each row owns two neighbouring ids: row 0 has 0 and 1, row 1 has 2 and 3. Picture0 is the
    // first of its pair, hence 2 * row.
    EXPECT_EQ(stage_.urls(), std::vector<std::string>{kStore + kExitIds[2 * panel->row()]});
    // Gives the panel time to leave, so the next Back opens it afresh with a new choice of row.
    stage_.director.seconds(0.6);
  }
  EXPECT_TRUE(rowsSeen[0] && rowsSeen[1]);
}

// One bad input with the log text and the visible result expected of it. The policy has no field
// of its own, as it is expected exactly when the ad card is not.
struct HostileCase {
  const char* name;
  std::string startRules;
  bool adPictureGarbage;
  const char* logLine;
  bool thumbnailShown;
  bool adShown;  // only the thumbnail was untrusted: the ad card still comes in
};

TEST_F(MainAdTest, RulesOrPicturesThatCannotBeTrustedFallBackToThePrivacyPanel) {
  // One bad id among four is enough to hide the whole thumbnail; the other three are not shown on
  // their own.
  const std::vector<std::string> spaced = {"com.a", "com.b c", "com.d", "com.e"};
  // In the last case the explicit length 14 covers the literal's 13 characters and its closing
  // zero byte, so the rules also carry a zero byte inside the string.
  const HostileCase cases[] = {
      {"thumbnail id with a space",
       overlays_test::startRules("off", "off", spaced, "com.veltrix.adapp"), false,
       "lack four app ids", false, true},
      {"ad id with quotes", overlays_test::startRules("off", "off", kThumbnailIds, "com.\"x\""),
       false, "no usable app id", true, false},
      {"ad picture that is not a PNG",
       overlays_test::startRules("off", "off", kThumbnailIds, "com.veltrix.adapp"), true,
       "cannot be shown", true, false},
      {"garbage rules", std::string("\x01\xff{garbage}|=", 14), false, "fields", false, false},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    bw::Director::instance().reset();
    // Without this, a line logged by an earlier case could satisfy the check of a later one.
    stage_.log.clear();
    startOnline(c.startRules, true, [&c] {
      // Replaces just the stored path of the ad picture: the rules stay valid, so the card fails
      // on the picture alone and the thumbnail is unaffected.
      if (c.adPictureGarbage) {
        bw::Settings::instance().setString("adImagePath",
                                           overlays_test::OverlayStage::storeGarbage("adBad.png"));
      }
    });
    EXPECT_TRUE(stage_.logged(c.logLine));
    EXPECT_EQ(inView(overlay_->getAdPanel()), c.adShown);
    EXPECT_EQ(inView(overlay_->getPolicyPanel()), !c.adShown);
    EXPECT_EQ(overlay_->getThumbnail()->isVisible(), c.thumbnailShown);
    tap(overlay_->getThumbnail());
    EXPECT_TRUE(stage_.urls().empty());  // hidden, or a panel is up
  }
}

// The world size of a node's box (its corners taken through every parent's scale).
bw::Size worldSize(const bw::Node* node) {
  const bw::Rect box = node->getBoundingBox();
  // The bounding box is in the parent's coordinates and already includes the node's own scale, so
  // the parent does the conversion. A node without a parent keeps its box as it is.
  const bw::Node* parent = node->getParent();
  const bw::Vec2 low = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
  const bw::Vec2 high =
      parent ? parent->convertToWorldSpace(
                   {box.origin.x + box.size.width, box.origin.y + box.size.height})
             : bw::Vec2{box.origin.x + box.size.width, box.origin.y + box.size.height};
  // The difference of the two corners is the size as long as no parent is rotated or mirrored.
  return {high.x - low.x, high.y - low.y};
}

// Ordinary opaque pictures far larger than their cards, as a server may well send them
// (1920 x 1280 each, downloaded from the local server): each is scaled into its card or cell, so
// the card's close button stays on screen and a tap beside the card is no tap on the ad.
TEST_F(MainAdTest, OversizedPicturesFitTheirCardsAndCells) {
  bw::test::LocalPromoServer hostile({"--mode", "oversized"});
  ASSERT_TRUE(hostile.running());
  startOnline(overlays_test::startRules("off", "off", kThumbnailIds, "com.veltrix.adapp"), true,
              [&] {
                // What the downloader stores from a server sending such pictures.
                auto& settings = bw::Settings::instance();
                // The flags are lowered before callForLinks, so the downloads begin from a state
                // in which none counts as complete.
                for (const char* key : {"downloadExitImageComplete", "downloadAdImageComplete",
                                        "downloadThumbImageComplete", "laodingImages"}) {
                  settings.setBool(key, false);
                }
                bw::Config::instance().set("promoUrl", hostile.base());
                Promotion::instance()->callForLinks();
                // ASSERT inside this lambda leaves the lambda alone: after a timeout startOnline
                // still goes on, with the failure recorded.
                ASSERT_TRUE(bw::test::runFramesUntil(
                    stage_.director, [] { return Promotion::instance()->reportCount() == 3; }));
                // The other server is used for the downloads only; the overlay's own checks go to
                // the ordinary one again.
                bw::Config::instance().set("promoUrl", server_.base());
                // The rules are written once more after the downloads, so the overlay gets these
                // whatever the other server's answers have stored.
                settings.setString(
                    "rulesMetaResponce",
                    overlays_test::startRules("off", "off", kThumbnailIds, "com.veltrix.adapp"));
                settings.setString("rulesExitMetaResponce", overlays_test::exitRules(kExitIds));
              });
  bw::Sprite* ad = overlay_->getAdPanel();
  ASSERT_EQ(ad->getTexture()->getWidth(), 1920);  // the downloaded picture, whole
  const bw::Size card = worldSize(ad);
  // A 1920 x 1280 picture has the ratio 1.5. In a 500 x 340 card the width is the limit, which
  // gives about 500 x 333; the extra 0.5 allows for rounding.
  EXPECT_LE(card.width, 500.5f);
  EXPECT_LE(card.height, 340.5f);
  EXPECT_NEAR(card.width / card.height, 1.5f, 0.01f);  // scaled, not squeezed
  bw::Node* cross = ad->getChildByName("cross");
  ASSERT_NE(cross, nullptr);
  EXPECT_TRUE(inView(cross));
  // A tap where the main menu's play button sits opens nothing.
  stage_.director.tap({480, 90});
  stage_.director.seconds(0.6);
  EXPECT_TRUE(stage_.urls().empty());

  bw::Sprite* thumbnail = overlay_->getThumbnail();
  ASSERT_TRUE(thumbnail->isVisible());
  // The cell is 150 * 0.66 = 99 units wide and high, whatever the size of the picture in it.
  EXPECT_LE(worldSize(thumbnail).width, 150 * 0.66f + 0.5f);
  EXPECT_LE(worldSize(thumbnail).height, 150 * 0.66f + 0.5f);
  // The sheet holds 2 x 2 pictures, so the cut is 1920 / 2 by 1280 / 2. It has to follow the real
  // texture and not the 150 cells of the usual sheet.
  EXPECT_EQ(thumbnail->getTextureRect().size, (bw::Size{960, 640}));  // a quarter of the sheet

  ExitPanel* panel = overlay_->getExitPanel();
  ASSERT_TRUE(panel->hasPictures());
  for (ExitPanel::Button button : {ExitPanel::Button::Picture0, ExitPanel::Button::Picture1}) {
    const bw::Size size = worldSize(panel->node(button));
    // The limit is 200 * 0.82 = 164 units each way, plus 0.5 for rounding.
    EXPECT_LE(size.width, 200 * 0.82f + 0.5f);
    EXPECT_LE(size.height, 200 * 0.82f + 0.5f);
  }
}

}  // namespace
