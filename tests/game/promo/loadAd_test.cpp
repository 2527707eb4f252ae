/*
 * Runs the loading screen and the banner squeeze of loadAd on a headless director, with the
 * messages meant for the native side caught in a recording transport. The fixture stores the
 * settings that pick the timing, puts a host layer with a menu into a running scene, and the tests
 * then step time and compare what was sent, logged and shown. Settings and the current transport
 * are shared by the whole process, so SetUp writes them before the host is built, and single tests
 * change them before calling into it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Settings.h"
#include "framework/SceneFactory.h"
#include "framework/loadAd.h"
#include "promo/BridgeTransport.h"
#include "promo/NDKHelper.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"
#include "support/RecordingTransport.h"
#include "ui/Menu.h"

namespace {

// init runs just the plain layer's set-up, so the host starts bare and the fixture adds the one
// menu whose enabled state is checked.
class AdHost : public loadAd {
 public:
  bool init() override { return bw::Layer::init(); }
};

using bw::test::SentTexts;

// kHideAd and kRequest are compared as whole strings, so the order of the keys and the missing
// spaces count.
const std::string kHideAd = R"({"calling_method_name":"hideAd"})";
const std::string kShowAd = R"({"calling_method_name":"showAd"})";
const std::string kRequest =
    R"({"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})";
const std::string kLoad =
    R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})";

class LoadAdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BridgeTransport::setCurrent(&sent_);
    logSink_ = bw::addLogSink([this](const std::string& line) { log_.push_back(line); });
    auto& settings = bw::Settings::instance();
    settings.setInt("useCase", 2);
    settings.setInt("load", 5);
    settings.setInt("show", 1);
    settings.setBool("scaleY", false);
    settings.setBool("bannerAllowed", false);
    scene_ = bw::Scene::create();
    host_ = createScreen<AdHost>();
    scene_->addChild(host_);
    menu_ = bw::Menu::create({});
    host_->addChild(menu_);
    bw::Director::instance().runWithScene(scene_);
    director_.frames(1);
  }
  void TearDown() override {
    // The sink captures this fixture and the transport is its member sent_, so both are withdrawn
    // before the object goes away.
    bw::removeLogSink(logSink_);
    BridgeTransport::setCurrent(nullptr);
  }
  // Looks for a whole line: extra text before or after it makes this false.
  bool logged(const std::string& line) const {
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }

  bw::test::HeadlessDirector director_;
  SentTexts sent_;
  std::vector<std::string> log_;
  int logSink_ = -1;
  bw::Scene* scene_ = nullptr;
  AdHost* host_ = nullptr;
  bw::Menu* menu_ = nullptr;
};

TEST_F(LoadAdTest, StartValuesKeepTheScreenUpFor6Point2Seconds) {
  host_->loadInterAd(host_, menu_);
  EXPECT_TRUE(host_->isLoadingScreenUp());
  EXPECT_TRUE(bw::Settings::instance().getBool("isOnLoading", false));
  EXPECT_FALSE(menu_->isEnabled());
  ASSERT_GE(sent_.texts.size(), 2u);
  EXPECT_EQ(sent_.texts[0], kHideAd);
  EXPECT_EQ(sent_.texts[1], kRequest);

  director_.seconds(1.9);
  EXPECT_FALSE(sent_.has(kLoad));
  director_.seconds(0.2);
  EXPECT_TRUE(sent_.has(kLoad));  // "show" + 1 = 2 s after the screen went up

  director_.seconds(3.8);  // 5.9 s: the bar is still filling
  EXPECT_FALSE(sent_.has(kShowAd));
  director_.seconds(0.2);  // 6.1 s: full
  EXPECT_TRUE(sent_.has(kShowAd));
  // The flag clears along with the show message while the screen still stands; the screen goes and
  // the menu wakes between 6.1 s and 6.3 s.
  EXPECT_FALSE(bw::Settings::instance().getBool("isOnLoading", true));
  EXPECT_TRUE(logged("i am back form hell"));
  EXPECT_TRUE(host_->isLoadingScreenUp());
  director_.seconds(0.2);
  EXPECT_FALSE(host_->isLoadingScreenUp());
  EXPECT_TRUE(menu_->isEnabled());
}

TEST_F(LoadAdTest, ClosedInterstitialEndsTheScreenEarly) {
  host_->loadInterAd(host_, menu_);
  // At 3 s the load message (2 s) is out and the bar (about 6 s) is not full, so the close arrives
  // in the middle of the filling.
  director_.seconds(3);
  NDKHelper::HandleNativeText(R"({"calling_method_name":"onCloseReturn"})");
  director_.frames(2);
  EXPECT_TRUE(logged("i am called onCloseReturn"));
  EXPECT_FALSE(host_->isLoadingScreenUp());
  EXPECT_TRUE(menu_->isEnabled());
  EXPECT_FALSE(bw::Settings::instance().getBool("isOnLoading", true));
  // Runs on to about 8 s, well past the bar's normal end, so an end step that was still pending
  // would show up in the log.
  director_.seconds(5);
  EXPECT_FALSE(logged("i am back form hell"));  // the bar's own end never runs
  EXPECT_FALSE(sent_.has(kShowAd));
}

TEST_F(LoadAdTest, ShortCaseAndUnknownCasesEndAfterPoint4Seconds) {
  for (int useCase : {3, 0, 7}) {
    bw::Settings::instance().setInt("useCase", useCase);
    // Cleared each round, so the message checks below cannot be met by an earlier round. The host
    // is reused, which also shows that the screen can come up again after it has ended.
    sent_.texts.clear();
    host_->loadInterAd(host_, menu_);
    director_.seconds(0.3);
    EXPECT_TRUE(host_->isLoadingScreenUp()) << useCase;
    EXPECT_TRUE(sent_.has(kLoad)) << useCase;
    director_.seconds(0.2);
    EXPECT_FALSE(host_->isLoadingScreenUp()) << useCase;
    EXPECT_TRUE(menu_->isEnabled()) << useCase;
    EXPECT_TRUE(sent_.has(kShowAd)) << useCase;
  }
  EXPECT_TRUE(logged("i am back form another hell"));
}

TEST_F(LoadAdTest, KnownBannerHeightSqueezesTheLayer) {
  bw::Director::instance().getView()->setFrameSize(1080, 720);
  auto& settings = bw::Settings::instance();
  settings.setBool("scaleY", true);
  settings.setInt("adData", 90);
  host_->setSceneScale(host_);
  // 90 of 720 gives 1 - 0.125 = 0.875; with the anchor at (0, 0) the layer shrinks towards its
  // origin corner.
  EXPECT_FLOAT_EQ(host_->getScaleY(), 1.0f - 90.0f / 720.0f);
  EXPECT_EQ(host_->getAnchorPoint(), bw::Vec2(0, 0));
  EXPECT_TRUE(sent_.has(kShowAd));
  EXPECT_TRUE(logged("device scene height 720"));
}

TEST_F(LoadAdTest, SqueezeGuardsLeaveTheScaleAlone) {
  auto& settings = bw::Settings::instance();
  settings.setBool("scaleY", true);
  struct Case {
    float frameHeight;
    int adData;
  };
  // Unguarded, the formula would give 1 - 720/720 = 0, 1 - 900/720 = -0.25 and 1 - 90/1 = -89: a
  // flat layer or a mirrored one.
  for (const Case c : {Case{720, 720}, Case{720, 900}, Case{1, 90}}) {
    bw::Director::instance().getView()->setFrameSize(1080, c.frameHeight);
    settings.setInt("adData", c.adData);
    host_->setScaleY(1.0f);
    host_->setSceneScale(host_);
    EXPECT_FLOAT_EQ(host_->getScaleY(), 1.0f) << c.frameHeight << " " << c.adData;
  }
}

TEST_F(LoadAdTest, UnknownHeightWithoutPermissionSendsNothing) {
  host_->setSceneScale(host_);
  EXPECT_TRUE(sent_.texts.empty());
  EXPECT_FLOAT_EQ(host_->getScaleY(), 1.0f);
  // Just the permission changes between the two calls, so the single message counted below belongs
  // to the second one.
  bw::Settings::instance().setBool("bannerAllowed", true);
  host_->setSceneScale(host_);
  ASSERT_EQ(sent_.texts.size(), 1u);
  EXPECT_EQ(
      sent_.texts[0],
      R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})");
}

}  // namespace
