// Every way from one scene to another: the leaving scene's looped effects stop, nothing it had due
// sounds after it is left, and the scene itself is let go once the fade is over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "action/Actions.h"
#include "audio/AudioEngine.h"
#include "framework/Road.h"
#include "framework/SceneParts.h"
#include "framework/TouchOwner.h"
#include "game/levels/LevelTestSupport.h"
#include "game/promo/OverlayTestSupport.h"
#include "levels/GamePlaySceneBreakFast.h"
#include "levels/GamePlaySceneFirstDate.h"
#include "levels/LevelFrame.h"
#include "menus/GamePlaySceneSelection.h"
#include "menus/MainMenu.h"
#include "menus/Splash.h"
#include "promo/mainAd.h"
#include "scene/Director.h"
#include "services/LevelUp.h"

namespace {

using overlays_test::worldCentre;
using Director = bw::test::HeadlessDirector;

// Two different files keep the two checks apart: kLoop is followed by the id its playEffect
// returns, kDueLoop by how often its name was asked for.
constexpr const char* kLoop = "sounds/time-clock.mp3";
constexpr const char* kDueLoop = "sounds/showerworking3.mp3";

// Tells when the scene it was put in is gone.
class Sentinel : public bw::Node {
 public:
  // The flag must outlive the node, because the destructor writes through this pointer.
  explicit Sentinel(bool* gone) : gone_(gone) {}
  ~Sentinel() override { *gone_ = true; }

 private:
  bool* gone_;
};

// ready and take are kept apart so the test can plant its sentinel, loop and due step between
// them, in a scene that can already be left. scene is a factory, so a scene is built only when its
// turn comes, after the reset.
struct Way {
  const char* name;
  std::function<bw::Scene*()> scene;
  // From the scene just run to the moment the player can take this way.
  std::function<void(Director&)> ready;
  std::function<void(Director&)> take;
};

bw::Layer* layer() { return levels_test::runningLayer(); }
LevelFrame* level() { return dynamic_cast<LevelFrame*>(layer()); }
bw::Vec2 centreOf(const char* name) { return worldCentre(layer()->findDescendantByName(name)); }

void pastTheFirstSeconds(Director& d) { d.seconds(3.2); }

// The last row needs no tap: its ready stops at 5.9 s, and the 0.2 s of its take carry the splash
// over the moment it leaves by itself.
const std::vector<Way>& ways() {
  static const std::vector<Way> all = {
      {"a level's home", &GamePlaySceneBreakFast::createScene, pastTheFirstSeconds,
       [](Director& d) { d.tap(level()->layout().home); }},
      {"a level's next", &GamePlaySceneBreakFast::createScene, pastTheFirstSeconds,
       [](Director& d) { d.tap(level()->layout().forward); }},
      {"the board's next", &GamePlaySceneBreakFast::createScene,
       [](Director& d) {
         pastTheFirstSeconds(d);
         LevelUp* board = LevelUp::createLevelUp(nullptr, layer(), 1);
         layer()->addChild(board, 20);
         board->showLevel();
         d.seconds(1.5);
       },
       [](Director& d) {
         auto* board = levels_test::childrenOf<LevelUp>(layer()).back();
         d.tap(worldCentre(board->getNextButton()));
       }},
      {"the camera to the photo", &GamePlaySceneFirstDate::createScene, pastTheFirstSeconds,
       [](Director& d) { d.tap(level()->layout().forward); }},
      {"the map's level button", &GamePlaySceneSelection::createScene, pastTheFirstSeconds,
       [](Director& d) { d.tap(centreOf("btn3")); }},
      {"the map's home", &GamePlaySceneSelection::createScene, pastTheFirstSeconds,
       [](Director& d) {
         d.tap({780, 60});
       }},
      {"play", &MainMenu::createScene,
       [](Director& d) {
         // The privacy panel holds the menu until its OK is tapped, and 0.6 s lets it go out;
         // before that a tap on Play reaches nothing.
         d.seconds(2.1);
         auto* overlay = dynamic_cast<mainAd*>(layer()->getChildByName("mainAd"));
         d.tap(worldCentre(SceneParts::findPath(overlay->getPolicyPanel(), {"btnOk"})));
         d.seconds(0.6);
       },
       [](Director& d) { d.tap(centreOf("Play")); }},
      {"the splash's hand-over", &Splash::createScene, [](Director& d) { d.seconds(5.9); },
       [](Director& d) { d.seconds(0.2); }},
  };
  return all;
}

class RoadTest : public levels_test::LevelStage {};

TEST_F(RoadTest, EveryWayOutEndsTheLeavingScenesSoundsAndLetsItGo) {
  for (const Way& way : ways()) {
    SCOPED_TRACE(way.name);
    bw::Director::instance().reset();
    TouchOwner::reset();
    bw::Director::instance().runWithScene(way.scene());
    director_.frames(1);
    way.ready(director_);
    bw::Layer* leaving = layer();
    ASSERT_NE(leaving, nullptr);
    bool gone = false;
    auto* sentinel = new Sentinel(&gone);
    // autorelease gives up the reference made by new, which leaves the layer's as the lasting one,
    // so the sentinel dies with the layer and sets gone.
    sentinel->autorelease();
    leaving->addChild(sentinel);

    auto& audio = bw::AudioEngine::instance();
    const unsigned loop = audio.playEffect(kLoop, true);
    // A step of the scene that falls due just after the player leaves.
    leaving->runAction(bw::Sequence::create({
        bw::DelayTime::create(0.3f),
        bw::CallFunc::create([] { bw::AudioEngine::instance().playEffect(kDueLoop, true); }),
    }));
    // One frame starts the action while the scene still runs. Its 0.3 s then end after the way is
    // taken but well inside the 1.5 s waited below, so a step that outlived the leaving would be
    // counted.
    director_.frames(1);
    audio.clearRequests();
    const bw::Scene* before = bw::Director::instance().getRunningScene();
    way.take(director_);
    ASSERT_TRUE(bw::Director::instance().isInTransition() ||
                bw::Director::instance().getTargetScene() != before);
    director_.seconds(1.5);
    EXPECT_NE(bw::Director::instance().getRunningScene(), before);
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_EQ(levels_test::timesPlayed(kDueLoop), 0);
    EXPECT_TRUE(gone) << "the left scene is still alive";
  }
}

TEST_F(RoadTest, AWayToNoSceneIsLoggedAndTheSceneStays) {
  bw::Director::instance().runWithScene(GamePlaySceneBreakFast::createScene());
  director_.frames(1);
  std::vector<std::string> lines;
  const int sink = bw::addLogSink([&lines](const std::string& line) { lines.push_back(line); });
  // levelCount() is 10 here, as the expected message shows: the count itself is a number with no
  // level behind it.
  Road::goToLevel(layer(), Road::levelCount());
  // The sink holds a reference to lines, so it is removed before lines goes out of scope.
  bw::removeLogSink(sink);
  director_.frames(2);
  EXPECT_FALSE(bw::Director::instance().isInTransition());
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneBreakFast>());
  // Another holder, such as the exit overlay in these first seconds, is allowed; a refused way
  // just must not leave a scene change's hold behind.
  EXPECT_TRUE(TouchOwner::isFree() ||
              TouchOwner::holders().find("scene change") == std::string::npos);
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "the road: no way to a level (10); the scene stays"),
      lines.end());
}

}  // namespace
