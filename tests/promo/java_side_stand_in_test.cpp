#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Config.h"
#include "base/Settings.h"
#include "base/ValueObjects.h"
#include "platform/desktop/JavaSideStandIn.h"
#include "promo/BridgeTransport.h"
#include "promo/NDKHelper.h"
#include "render/Renderer.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"

namespace {

// Counts the close callbacks, which is how a test learns that an interstitial's closing reached
// the game.
class Listener : public bw::Node {
 public:
  static Listener* create() { return bw::createAutoreleased<Listener>(); }
  bool init() override { return bw::Node::init(); }
  void onClose(bw::Node*, void*) { ++closes; }
  int closes = 0;
};

bw::DictionaryObject* adParams() {
  auto* params = bw::DictionaryObject::create();
  params->set("bundleid", bw::StringObject::create("loadADMob"));
  return params;
}

class JavaSideStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& config = bw::Config::instance();
    config.set("ads", "test");
    config.set("bannerHeight", "90");
    config.set("headless", "0");
    scene_ = bw::Scene::create();
    bw::Director::instance().runWithScene(scene_);
    listener_ = Listener::create();
    scene_->addChild(listener_);
    // A null selector is enough here, because the bridge handles a banner height itself and does
    // not run the entry's callback.
    NDKHelper::AddSelector("bannerSel", "returnFromBanner", nullptr, listener_);
    NDKHelper::AddSelector("AdSelectors", "onCloseReturn", bridgeSelector(&Listener::onClose),
                           listener_);
    auto& settings = bw::Settings::instance();
    // Values no answer would leave behind: a banner answer stores 90 and turns scaleY true.
    settings.setInt("adData", 0);
    settings.setBool("scaleY", false);
    BridgeTransport::takeSentTexts();
  }
  void TearDown() override {
    NDKHelper::RemoveSelectorsInGroup("bannerSel");
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    // The tests change both values, and the configuration outlives the fixture.
    bw::Config::instance().set("headless", "0");
    bw::Config::instance().set("ads", "test");
  }

  bw::test::HeadlessDirector director_;
  bw::Scene* scene_ = nullptr;
  Listener* listener_ = nullptr;
};

// Follows a full round trip: the request goes out, the answer with the configured height comes
// back within one frame, and the bridge stores it and sends "hideAd" in return.
TEST_F(JavaSideStandInTest, BannerRequestIsAnsweredWithItsHeightOnALaterFrame) {
  JavaSideStandIn standIn;
  standIn.install();
  SendMessageWithParams("loadAdMobBanner", adParams());
  auto& settings = bw::Settings::instance();
  EXPECT_FALSE(settings.getBool("scaleY", false));  // not answered inside the send
  director_.frames(1);
  EXPECT_TRUE(settings.getBool("scaleY", false));
  EXPECT_EQ(settings.getInt("adData", 0), 90);
  const auto sent = BridgeTransport::takeSentTexts();
  // The first text is the request itself and the second is the reply to the height.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], R"({"calling_method_name":"hideAd"})");  // the bridge's own answer
}

// The strip needs a loaded banner and a "showAd" after it. A "showAd" sent before loading is not
// remembered, and loading ends hidden because the bridge answers with "hideAd".
TEST_F(JavaSideStandInTest, ShowAndHideTheBannerStrip) {
  JavaSideStandIn standIn;
  standIn.install();
  SendMessageWithParams("showAd", nullptr);
  EXPECT_FALSE(standIn.isBannerShown());  // nothing loaded yet
  SendMessageWithParams("loadAdMobBanner", adParams());
  director_.frames(1);  // the bridge answers the height with "hideAd"
  EXPECT_FALSE(standIn.isBannerShown());
  SendMessageWithParams("showAd", nullptr);
  EXPECT_TRUE(standIn.isBannerShown());

  // The strip is drawn across the top, bannerHeight device pixels tall.
  bw::View* view = bw::Director::instance().getView();
  view->setFrameSize(960, 640);
  bw::Renderer& renderer = *view->getRenderer();
  renderer.beginFrame({0, 0, 0, 255});
  standIn.draw(renderer);
  renderer.endFrame();
  std::string pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(renderer.readPixels(pixels, width, height));
  ASSERT_EQ(width, 960);
  auto red = [&](int x, int y) {
    // Each pixel takes four bytes and red is the first, so the pixel at (480, 10) starts at (10 *
    // 960 + 480) * 4 = 40320. The cast to size_t keeps the product from being computed in int.
    return static_cast<unsigned char>(pixels[(static_cast<size_t>(y) * width + x) * 4]);
  };
  // The strip is 90 pixels high, so row 10 lies inside it and row 120 lies below, where the black
  // of beginFrame remains.
  EXPECT_GT(red(480, 10), 200);  // inside the strip
  EXPECT_EQ(red(480, 120), 0);   // below it
  EXPECT_EQ(standIn.bannerStrip().size.height, 90);

  SendMessageWithParams("hideAd", nullptr);
  EXPECT_FALSE(standIn.isBannerShown());
}

TEST_F(JavaSideStandInTest, InterstitialClosesByTheCloseButton) {
  JavaSideStandIn standIn;
  standIn.install();
  SendMessageWithParams("loadAdMobInterstitial", adParams());
  EXPECT_TRUE(standIn.isInterstitialShown());
  director_.frames(3);
  EXPECT_EQ(listener_->closes, 0);     // waits for the player
  EXPECT_TRUE(standIn.tap({20, 20}));  // the card takes the tap but stays
  EXPECT_TRUE(standIn.isInterstitialShown());
  const bw::Rect close = JavaSideStandIn::interstitialCloseButton();
  EXPECT_TRUE(standIn.tap({close.midX(), close.midY()}));
  EXPECT_FALSE(standIn.isInterstitialShown());
  EXPECT_FALSE(standIn.tap({close.midX(), close.midY()}));  // nothing left to take it
  director_.frames(2);
  EXPECT_EQ(listener_->closes, 1);
}

// With headless set, no tap is needed. The first frame closes the card and queues the callback,
// and the second has delivered it.
TEST_F(JavaSideStandInTest, HeadlessInterstitialClosesOnTheNextFrame) {
  bw::Config::instance().set("headless", "1");
  JavaSideStandIn standIn;
  standIn.install();
  SendMessageWithParams("loadAdMobInterstitial", adParams());
  director_.frames(1);
  EXPECT_FALSE(standIn.isInterstitialShown());
  director_.frames(1);
  EXPECT_EQ(listener_->closes, 1);
}

// Only "test" answers: "off", a player's run, and anything unknown stay silent.
TEST_F(JavaSideStandInTest, AnythingButTestAnswersNothing) {
  for (const char* ads : {"off", "", "yes"}) {
    SCOPED_TRACE(ads);
    bw::Config::instance().set("ads", ads);
    bw::Settings::instance().setBool("scaleY", false);
    BridgeTransport::takeSentTexts();
    // Made after the configuration is changed, and anew for each value, so no state carries over
    // from the previous pass.
    JavaSideStandIn standIn;
    standIn.install();
    SendMessageWithParams("loadAdMobBanner", adParams());
    SendMessageWithParams("loadAdMobInterstitial", adParams());
    SendMessageWithParams("showAd", nullptr);
    director_.frames(3);
    EXPECT_FALSE(bw::Settings::instance().getBool("scaleY", false));
    EXPECT_FALSE(standIn.isBannerShown());
    EXPECT_FALSE(standIn.isInterstitialShown());
    EXPECT_EQ(listener_->closes, 0);
    // Exactly the three requests: a "hideAd" from the bridge would make a fourth and show that a
    // banner height had been answered.
    EXPECT_EQ(BridgeTransport::takeSentTexts().size(), 3u);  // still recorded
  }
}

TEST_F(JavaSideStandInTest, AnswersOfAStandInThatWentAwayAreDropped) {
  {
    JavaSideStandIn standIn;
    standIn.install();
    SendMessageWithParams("loadAdMobBanner", adParams());
  }
  EXPECT_EQ(BridgeTransport::current(), nullptr);
  director_.frames(2);
  EXPECT_FALSE(bw::Settings::instance().getBool("scaleY", false));
}

}  // namespace
