/*
 * Drives the native-to-game side of the bridge with literal JSON texts. A test registers a
 * Listener method under a group and a name, hands a text to NDKHelper::HandleNativeText, then runs
 * director frames, because a matched callback runs from a later frame and not from the call
 * itself. The banner answer takes another path: it writes settings and sends a text back at once.
 * The selector entries, the settings and the record of sent texts are shared by the whole process,
 * so the fixture empties the record first and removes its groups last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "base/ValueObjects.h"
#include "promo/BridgeTransport.h"
#include "promo/NDKHelper.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"

namespace {

// A bridge target that records each call and what its parameters held at that moment.
class Listener : public bw::Node {
 public:
  static Listener* create() { return bw::createAutoreleased<Listener>(); }
  bool init() override { return bw::Node::init(); }

  // The parameters are turned into text during the call, so a test can compare them after the
  // dictionary has been released. "null" stands for a null pointer and also for a value that is
  // not a dictionary. With the items n and shown the text is "n=5;shown=1;", and an item that is
  // not a string shows as "?".
  void onMessage(bw::Node* node, void* params) {
    ++calls;
    lastNode = node;
    // dynamic_cast can't start from a void pointer, so the value becomes a Ref first. This holds
    // only while the sender passes a Ref or null.
    auto* value = static_cast<bw::Ref*>(params);
    lastParams = "null";
    if (auto* dictionary = dynamic_cast<bw::DictionaryObject*>(value)) {
      lastParams.clear();
      for (const auto& [key, item] : dictionary->items()) {
        auto* text = dynamic_cast<bw::StringObject*>(item);
        lastParams += key + "=" + (text ? text->text() : "?") + ";";
      }
    }
  }
  void onOther(bw::Node*, void*) { ++otherCalls; }

  int calls = 0;
  int otherCalls = 0;
  bw::Node* lastNode = nullptr;
  std::string lastParams;
};

class BridgeDispatchTest : public ::testing::Test {
 protected:
  // The scene has to run and hold the listener before a message arrives, since a target kept alive
  // by the bridge's entries alone is not called.
  void SetUp() override {
    scene_ = bw::Scene::create();
    bw::Director::instance().runWithScene(scene_);
    listener_ = Listener::create();
    scene_->addChild(listener_);
    // Throws away texts recorded by earlier tests, so later comparisons see this test's sends
    // only.
    BridgeTransport::takeSentTexts();
    // The sink captures this, so it must be removed before the fixture is destroyed.
    logSink_ = bw::addLogSink([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    bw::removeLogSink(logSink_);
    // Entries outlive a test and hold a reference to their target. A test that registers under a
    // new group name needs that name added here, or its entry could answer a later test's message.
    for (const char* group : {"g", "g1", "g2", "bannerSel", "AdSelectors"}) {
      NDKHelper::RemoveSelectorsInGroup(group);
    }
  }

  bw::test::HeadlessDirector director_;
  // Neither pointer owns its object: the director keeps the scene and the scene keeps the
  // listener.
  bw::Scene* scene_ = nullptr;
  Listener* listener_ = nullptr;
  int logSink_ = 0;
  std::vector<std::string> log_;
};

TEST_F(BridgeDispatchTest, CallbackRunsOnTheNextFrameWithNullParameters) {
  NDKHelper::AddSelector("AdSelectors", "onCloseReturn", bridgeSelector(&Listener::onMessage),
                         listener_);
  NDKHelper::HandleNativeText(R"({"calling_method_name":"onCloseReturn"})");
  EXPECT_EQ(listener_->calls, 0);  // never inside the native entry
  director_.frames(1);
  EXPECT_EQ(listener_->calls, 1);
  EXPECT_EQ(listener_->lastNode, listener_);
  EXPECT_EQ(listener_->lastParams, "null");
  // Further frames show that the call was queued once and does not repeat.
  director_.frames(3);
  EXPECT_EQ(listener_->calls, 1);
}

TEST_F(BridgeDispatchTest, ConvertedParametersOutliveTheFrameTheyArrivedIn) {
  NDKHelper::AddSelector("g", "returnFromAD", bridgeSelector(&Listener::onMessage), listener_);
  NDKHelper::HandleNativeText(
      R"({"calling_method_name":"returnFromAD","calling_method_params":{"shown":true,"n":5,"x":0.25}})");
  // Answers that come in through the main thread's queue arrive at the start of a frame whose
  // end drains the autorelease pool, one frame before the call runs.
  bw::AutoreleasePool::instance().drain();
  director_.frames(1);
  // Each value arrives as a string, so true reads "1" and 0.25 reads "0.25". The keys come out
  // sorted, although the message names shown before n.
  EXPECT_EQ(listener_->lastParams, "n=5;shown=1;x=0.25;");
}

// One name is registered in two groups. The message carries no group, so the order of registration
// decides and the entry in g1 answers.
TEST_F(BridgeDispatchTest, OnlyTheFirstMatchingEntryAnswersAndUnknownNamesAreDropped) {
  auto* second = Listener::create();
  scene_->addChild(second);
  NDKHelper::AddSelector("g1", "ping", bridgeSelector(&Listener::onMessage), listener_);
  NDKHelper::AddSelector("g2", "ping", bridgeSelector(&Listener::onMessage), second);
  NDKHelper::HandleNativeText(R"({"calling_method_name":"ping"})");
  NDKHelper::HandleNativeText(R"({"calling_method_name":"nobody"})");
  // The next three texts are valid JSON that names no callback: the name is absent, then a number,
  // then part of an array instead of an object. None of them queues a call or sends an answer.
  NDKHelper::HandleNativeText(R"({"calling_method_params":{"a":"b"}})");
  NDKHelper::HandleNativeText(R"({"calling_method_name":42})");
  NDKHelper::HandleNativeText(R"(["calling_method_name","ping"])");
  director_.frames(2);
  EXPECT_EQ(listener_->calls, 1);
  EXPECT_EQ(second->calls, 0);
  EXPECT_TRUE(BridgeTransport::takeSentTexts().empty());
}

TEST_F(BridgeDispatchTest, TargetLetGoOfBeforeDeliveryIsNotCalled) {
  // Let go of after the message arrived: its pending call goes with it.
  NDKHelper::AddSelector("g1", "ping", bridgeSelector(&Listener::onMessage), listener_);
  NDKHelper::HandleNativeText(R"({"calling_method_name":"ping"})");
  listener_->removeFromParent();
  director_.frames(2);
  EXPECT_EQ(listener_->calls, 0);

  // Let go of before the message arrived: only the bridge's entries still hold it.
  auto* dropped = Listener::create();
  NDKHelper::AddSelector("g2", "pong", bridgeSelector(&Listener::onMessage), dropped);
  NDKHelper::AddSelector("g2", "other", bridgeSelector(&Listener::onOther), dropped);
  director_.frames(1);  // the pool lets go of its reference
  // The two references are those of the "pong" and "other" entries. A third would mean something
  // else still held the target, and the next step would test nothing.
  ASSERT_EQ(dropped->getReferenceCount(), 2u);
  NDKHelper::HandleNativeText(R"({"calling_method_name":"pong"})");
  director_.frames(2);
  EXPECT_EQ(dropped->calls, 0);
  // Held by the scene as well, the same target answers again.
  scene_->addChild(dropped);
  NDKHelper::HandleNativeText(R"({"calling_method_name":"pong"})");
  director_.frames(1);
  EXPECT_EQ(dropped->calls, 1);
  dropped->removeFromParent();
  NDKHelper::RemoveSelectorsInGroup("g2");
  director_.frames(1);  // the entry's reference goes too, without a crash
}

TEST_F(BridgeDispatchTest, GroupRemovalAndRemoveAtIndex) {
  // Lists the entry names in stored order, each followed by a space, so a single comparison checks
  // both content and order.
  auto names = [] {
    std::string out;
    for (const NDKCallbackNode& entry : NDKHelper::selectors()) out += entry.getName() + " ";
    return out;
  };
  // Expectations build on whatever entries exist already, so the test does not need an empty list.
  const std::string before = names();
  const SEL_CallFuncND selector = bridgeSelector(&Listener::onMessage);
  NDKHelper::AddSelector("g1", "a", selector, listener_);
  NDKHelper::AddSelector("g2", "b", selector, listener_);
  NDKHelper::AddSelector("g1", "c", selector, listener_);
  NDKHelper::AddSelector("g2", "d", selector, listener_);
  NDKHelper::AddSelector("g2", "e", selector, listener_);
  ASSERT_EQ(names(), before + "a b c d e ");
  EXPECT_EQ(NDKHelper::selectors().back().getGroup(), "g2");
  EXPECT_EQ(NDKHelper::selectors().back().getTarget(), listener_);
  EXPECT_EQ(NDKHelper::selectors().back().getSelector(), selector);

  NDKHelper::RemoveSelectorsInGroup("no such group");
  EXPECT_EQ(names(), before + "a b c d e ");
  NDKHelper::RemoveSelectorsInGroup("g1");
  EXPECT_EQ(names(), before + "b d e ");

  // The last entry moves into the removed one's place.
  const size_t first = NDKHelper::selectors().size() - 3;
  NDKHelper::RemoveAtIndex(first);
  EXPECT_EQ(names(), before + "e d ");
  NDKHelper::RemoveAtIndex(NDKHelper::selectors().size() - 1);
  EXPECT_EQ(names(), before + "e ");
  NDKHelper::RemoveAtIndex(NDKHelper::selectors().size() + 5);  // out of range: nothing
  EXPECT_EQ(names(), before + "e ");
}

// A "returnFromBanner" message with a "bundleid" is handled inside HandleNativeText, so settings
// and sent texts are checked before a frame runs. The logged scale is the share of the height left
// beside the banner: 90 / 720 = 0.125, and 1 - 0.125 = 0.875.
TEST_F(BridgeDispatchTest, BannerHeightIsStoredAndHideAdSentWithoutTheCallback) {
  bw::Director::instance().getView()->setFrameSize(1080, 720);  // a 720-pixel-high device
  auto& settings = bw::Settings::instance();
  settings.setInt("adData", 0);
  settings.setBool("scaleY", false);
  NDKHelper::AddSelector("bannerSel", "returnFromBanner", bridgeSelector(&Listener::onMessage),
                         listener_);
  NDKHelper::HandleNativeText(
      R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"90"}})");

  EXPECT_EQ(settings.getInt("adData", -1), 90);
  EXPECT_TRUE(settings.getBool("scaleY", false));
  EXPECT_EQ(BridgeTransport::takeSentTexts(),
            std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
  EXPECT_EQ(log_,
            (std::vector<std::string>{"ad size form java 90.000000", "device scene height 720",
                                      "scale of scene 0.875000", "breaked here"}));
  director_.frames(2);
  EXPECT_EQ(listener_->calls, 0);
  // TearDown does not restore the view's size, so the test does it here.
  bw::Director::instance().getView()->setFrameSize(960, 640);
}

TEST_F(BridgeDispatchTest, BannerHeightOfAnyKindIsReadWithoutHarm) {
  // A string gives its leading digits, so "64px" is 64 and "tall" is 0. The integer 75 is accepted
  // too, while the real number 12.5, null, an object and an array give 0. Even null counts as a
  // "bundleid" that is present, since scaleY still turns true.
  const struct {
    const char* value;
    int adData;
  } rows[] = {
      {R"("120")", 120}, {R"("64px")", 64}, {"75", 75},      {R"("tall")", 0},
      {"null", 0},       {"{}", 0},         {"[\"90\"]", 0}, {"12.5", 0},
  };
  auto& settings = bw::Settings::instance();
  NDKHelper::AddSelector("bannerSel", "returnFromBanner", bridgeSelector(&Listener::onMessage),
                         listener_);
  for (const auto& row : rows) {
    // Starting from -1 tells a stored 0 apart from a value that was never written.
    settings.setInt("adData", -1);
    settings.setBool("scaleY", false);
    NDKHelper::HandleNativeText(
        std::string(
            R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":)") +
        row.value + "}}");
    EXPECT_EQ(settings.getInt("adData", -1), row.adData) << row.value;
    EXPECT_TRUE(settings.getBool("scaleY", false)) << row.value;
  }
  // Without a "bundleid" the entry's own callback answers, as any message's.
  NDKHelper::HandleNativeText(
      R"({"calling_method_name":"returnFromBanner","calling_method_params":{"other":"1"}})");
  director_.frames(1);
  // No frame ran during the rows, so a callback queued by one of them would run now as well and
  // raise the count above 1.
  EXPECT_EQ(listener_->calls, 1);
}

TEST_F(BridgeDispatchTest, MalformedTextIsReportedOnStandardErrorOnly) {
  NDKHelper::AddSelector("g", "ping", bridgeSelector(&Listener::onMessage), listener_);
  const struct {
    const char* text;
    const char* start;
  } rows[] = {
      {R"({"calling_method_name":"ping")", "error: on line 1: "},
      {"{\n\"calling_method_name\":\n}", "error: on line 3: "},
      {"", "error: on line "},
      {"not json at all", "error: on line 1: "},
  };
  for (const auto& row : rows) {
    testing::internal::CaptureStderr();
    NDKHelper::HandleNativeText(row.text);
    const std::string printed = testing::internal::GetCapturedStderr();
    // rfind with position 0 looks at the start only, so this is a prefix check.
    EXPECT_EQ(printed.rfind(row.start, 0), 0u) << printed;
    // The added 1 is the closing line break, so a report made of the prefix and a line break alone
    // fails.
    EXPECT_GT(printed.size(), std::string(row.start).size() + 1) << printed;  // the message
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  }
  director_.frames(2);
  EXPECT_EQ(listener_->calls, 0);
  EXPECT_TRUE(log_.empty());
}

}  // namespace
