/*
 * Plays the breakfast level from its intro to the level-complete board with simulated touches and
 * exact waits, and checks stroke counts, sounds, node states and the order in which props answer.
 * The fixture starts a fresh level for each test. Its helpers wakeUp, brushClean and washAndRinse
 * must run in that order, since each begins in the state the one before leaves. Time moves only
 * when the director is told to advance, so a wait that is too short leaves the next prop deaf to
 * its tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "levels/GamePlaySceneBreakFast.h"
#include "levels/GamePlaySceneDressUp.h"
#include "particle/ParticleSystem.h"
#include "services/LevelUp.h"

namespace {

using levels_test::nodeAt;
using levels_test::screenCentre;
using levels_test::timesPlayed;

// Comes to 19.3333 s, when the girl can be woken. The partial sums matter too: the board pops at 5
// + 1 = 6 s, and the clock is heard by 6 + 9 = 15 s.
constexpr double kIntroSeconds = 5 + 1 + 9 + 1 + 3.3333;
const bw::Vec2 kBrushRest{200.0f, 162.0f};
const bw::Vec2 kSoapRest{152.69f, 143.26f};

class BreakFastTest : public levels_test::LevelStage {
 protected:
  // The base stage has to be set up before a scene can run on it. If the level is missing, the
  // fatal check keeps the test body from running.
  void SetUp() override {
    LevelStage::SetUp();
    level_ = run<GamePlaySceneBreakFast>(GamePlaySceneBreakFast::createScene());
    ASSERT_NE(level_, nullptr);
  }

  bw::Node* node(const char* name) { return level_->findDescendantByName(name); }
  // Counts from the last clearRequests(), so a sound that an earlier step also makes needs a clear
  // first.
  bool heard(const char* file) { return timesPlayed(file) > 0; }

  void tapNode(const char* name) { director_.tap(screenCentre(node(name))); }

  // Strokes back and forth around a point, one move a frame.
  void rubAround(bw::Vec2 centre, int moves) {
    // The finger must already be down. Strokes alternate 10 left and 10 right of the centre,
    // starting left, so an even number of moves ends 10 to the right.
    for (int i = 0; i < moves; ++i) {
      director_.touchMove(0, {centre.x + (i % 2 ? 10.0f : -10.0f), centre.y});
      director_.frames(1);
    }
  }

  void wakeUp() {
    director_.seconds(kIntroSeconds + 0.1);
    tapNode("girl");
    director_.seconds(4.6);  // the bathroom comes in and the brush is ready
  }

  // The move to the target is itself the first stroke when it lands on the lip or the foam, so
  // callers rub one time fewer than the count they want.
  void grab(const char* prop, bw::Vec2 to) {
    director_.touchDown(0, screenCentre(node(prop)));
    director_.touchMove(0, to);
  }

  bw::Vec2 lip() { return screenCentre(node("OpenLip")); }
  bw::Vec2 foam() { return screenCentre(node("Jhug")); }

  void brushClean() {
    grab("brushaBack", lip());
    // With the stroke made by grab this reaches the full 200, where the brush is taken from the
    // finger; the lift below just ends the touch.
    rubAround(lip(), GamePlaySceneBreakFast::kBrushMovesToClean - 1);
    director_.touchUp(0, lip());
    director_.seconds(6.4);  // gargling, then the sink comes in and the soap is ready
  }

  void washAndRinse() {
    grab("Soap", foam());
    // The stroke from grab and 240 more fill the foam; the last move is one to spare.
    rubAround(foam(), 241);
    director_.touchUp(0, foam());
    director_.seconds(2.4);
    tapNode("Nal");
    director_.seconds(10.6);  // the kitchen comes in and the milk is ready
  }

  GamePlaySceneBreakFast* level_ = nullptr;
};

TEST_F(BreakFastTest, TapsDuringTheIntroOnlyGetTheSharedReactions) {
  // From 3 s on, once the exit overlay has opened the gate.
  for (double at : {3.2, 6.0, 12.0, 16.5, kIntroSeconds - 0.2}) {
    // The times in the list count from the start of the level, so each is turned into the wait
    // still left; they have to stay in rising order.
    director_.seconds(at - director_.director().getGameTime());
    const bw::Vec2 girl = screenCentre(node("girl"));
    director_.touchDown(0, girl);
    // Shows that the touch did reach the level, so the silence checked below means the girl
    // ignored it, not that a holder swallowed it.
    EXPECT_TRUE(level_->touchSparkle()->isActive()) << at;  // the shared reaction
    EXPECT_TRUE(levels_test::near(level_->touchSparkle()->getPosition(), girl)) << at;
    director_.touchUp(0, girl);
    tapNode("brushaBack");
  }
  EXPECT_FALSE(heard("sounds/when-girl-wake-up.mp3"));
  EXPECT_FALSE(heard("sounds/Breaselectionthings.mp3"));
  EXPECT_FALSE(node("HandPointer")->isVisible());
  EXPECT_TRUE(heard("sounds/BoardPop1.mp3"));

  // The loop ended 0.2 s before the girl is ready, so this lands about 0.2 s after.
  director_.seconds(0.4);
  EXPECT_TRUE(node("HandPointer")->isVisible());
  EXPECT_TRUE(heard("sounds/when-she -awake.mp3"));
  tapNode("girl");
  EXPECT_TRUE(heard("sounds/when-girl-wake-up.mp3"));
  EXPECT_FALSE(node("HandPointer")->isVisible());
}

TEST_F(BreakFastTest, TheIntroRunsOnTheBoardAndTheMorningTimes) {
  EXPECT_TRUE(heard("sounds/BreakFaststart.mp3"));
  // 5.9 and then 6.1 s close in on the board's pop at 6 s; 9 more reach 15.1, just past the
  // clock's start.
  director_.seconds(5.9);
  EXPECT_FALSE(heard("sounds/BoardPop1.mp3"));
  director_.seconds(0.2);
  EXPECT_TRUE(heard("sounds/BoardPop1.mp3"));
  director_.seconds(9.0);
  EXPECT_EQ(timesPlayed("sounds/time-clock.mp3"), 1);
  const auto& requests = bw::AudioEngine::instance().requests();
  const auto clock = std::find_if(requests.begin(), requests.end(),
                                  [](const auto& r) { return r.file == "sounds/time-clock.mp3"; });
  EXPECT_TRUE(clock->loop);
}

TEST_F(BreakFastTest, ABrushLetGoBeforeItIsDoneKeepsItsCount) {
  wakeUp();
  grab("brushaBack", lip());
  rubAround(lip(), 149);
  // One stroke from grab and 149 from the rubbing.
  EXPECT_EQ(level_->brushCount(), 150);
  EXPECT_FALSE(node("paste")->isVisible());  // gone after 30 strokes
  EXPECT_TRUE(node("Bubble")->isVisible());
  EXPECT_TRUE(node("BurshBubble")->isVisible());
  EXPECT_EQ(timesPlayed("sounds/teeth-brush.mp3"), 3);

  director_.touchUp(0, lip());
  EXPECT_FALSE(node("Bubble")->isVisible());
  EXPECT_FALSE(node("BurshBubble")->isVisible());
  director_.seconds(0.4);
  EXPECT_EQ(node("brushaBack")->getPosition(), kBrushRest);
  EXPECT_FALSE(heard("sounds/water-guggling.mp3"));

  grab("brushaBack", lip());
  // The count goes on from 150: the new grab makes it 151, and 48 more give 199, one short of
  // clean.
  rubAround(lip(), 48);
  EXPECT_EQ(level_->brushCount(), 199);
  EXPECT_FALSE(heard("sounds/water-guggling.mp3"));
  rubAround(lip(), 1);
  EXPECT_EQ(level_->brushCount(), 200);
  rubAround(lip(), 5);  // the brush is no longer held
  EXPECT_EQ(level_->brushCount(), 200);
  director_.touchUp(0, lip());
  director_.seconds(1.4);
  EXPECT_TRUE(heard("sounds/water-guggling.mp3"));
}

TEST_F(BreakFastTest, OnlyStrokesOnTheLipCount) {
  wakeUp();
  grab("brushaBack", lip());
  EXPECT_EQ(level_->brushCount(), 1);
  EXPECT_TRUE(node("Bubble")->isVisible());
  // Far enough from the lip that strokes of 10 either way cannot touch it.
  const bw::Vec2 away{lip().x + 300, lip().y - 200};
  director_.touchMove(0, away);
  rubAround(away, 30);
  EXPECT_EQ(level_->brushCount(), 1);
  EXPECT_FALSE(node("Bubble")->isVisible());
  EXPECT_FALSE(node("BurshBubble")->isVisible());
  EXPECT_TRUE(node("paste")->isVisible());
  // The brush still follows the finger off the lip; the 30th stroke ended on the right side, hence
  // the + 10.
  EXPECT_TRUE(levels_test::near(node("brushaBack")->getPosition(), {away.x + 10, away.y}));

  // The finger never lifted, so coming back counts at once, without a new grab.
  director_.touchMove(0, lip());
  EXPECT_EQ(level_->brushCount(), 2);
  EXPECT_TRUE(node("Bubble")->isVisible());
  EXPECT_TRUE(node("BurshBubble")->isVisible());
  director_.touchUp(0, lip());
}

TEST_F(BreakFastTest, TheSoapNeeds240StrokesOnTheFoam) {
  wakeUp();
  brushClean();
  EXPECT_TRUE(heard("sounds/hand-wash.mp3"));
  bw::Node* foamNode = node("Jhug");
  EXPECT_EQ(foamNode->getOpacity(), 0);

  grab("Soap", foam());
  rubAround(foam(), 239);
  EXPECT_EQ(level_->soapCount(), 240);
  // The foam's opacity follows the count one to one, so 240 strokes give 240. The 241st finishes
  // it: opacity jumps to 255 and the count goes back to 0.
  EXPECT_EQ(foamNode->getOpacity(), 240);
  EXPECT_EQ(timesPlayed("sounds/hand-rub.mp3"), 6);
  EXPECT_FALSE(node("HandPointer")->isVisible());

  rubAround(foam(), 1);
  EXPECT_EQ(foamNode->getOpacity(), 255);
  EXPECT_EQ(level_->soapCount(), 0);
  // The pointer is moved at once but is checked for showing only after the 2.4 s wait.
  EXPECT_EQ(node("HandPointer")->getPosition(), bw::Vec2(678, 366));
  director_.touchUp(0, foam());
  director_.seconds(2.4);
  EXPECT_TRUE(node("HandPointer")->isVisible());

  tapNode("Nal");
  EXPECT_TRUE(heard("sounds/showerapply.mp3"));
  director_.seconds(4.1);
  EXPECT_EQ(foamNode->getOpacity(), 0);  // rinsed off
}

TEST_F(BreakFastTest, ASoapLetGoReturnsAndKeepsTheFoam) {
  wakeUp();
  brushClean();
  grab("Soap", foam());
  rubAround(foam(), 99);
  director_.touchUp(0, foam());
  director_.seconds(0.4);
  EXPECT_EQ(node("Soap")->getPosition(), kSoapRest);
  EXPECT_EQ(node("Jhug")->getOpacity(), 100);
  grab("Soap", foam());
  // 100 strokes are kept, the new grab adds one and these 139 make 240, the last value before the
  // foam is finished.
  rubAround(foam(), 139);
  EXPECT_EQ(node("Jhug")->getOpacity(), 240);
}

TEST_F(BreakFastTest, TheKitchenItemsAreUsedStrictlyInOrder) {
  wakeUp();
  brushClean();
  // The milk waits for the rinse to be over.
  grab("Soap", foam());
  rubAround(foam(), 241);
  director_.touchUp(0, foam());
  director_.seconds(2.4);
  tapNode("Nal");
  // 0.3 s short of the 10.6 that washAndRinse waits, which is why that helper is not used here:
  // the milk must still be deaf to a tap.
  director_.seconds(10.3);
  bw::AudioEngine::instance().clearRequests();
  tapNode("Item1");
  EXPECT_FALSE(heard("sounds/Breaselectionthings.mp3"));
  director_.seconds(0.3);

  bw::AudioEngine::instance().clearRequests();
  for (const char* later : {"Item2", "Item3", "Item4", "Item5", "Bowal", "Door"}) {
    tapNode(later);
  }
  // Leaves time for a sound that a wrongly accepted tap would start late.
  director_.seconds(2);
  EXPECT_EQ(timesPlayed("sounds/Breaselectionthings.mp3"), 0);
  EXPECT_FALSE(heard("sounds/floor-.mp3"));
  EXPECT_FALSE(heard("sounds/egg-crack.mp3"));

  tapNode("Item1");
  tapNode("Item1");  // once only
  tapNode("Item2");  // not before the milk is poured
  director_.seconds(1.1);
  EXPECT_EQ(timesPlayed("sounds/Breaselectionthings.mp3"), 1);
  EXPECT_TRUE(heard("sounds/milk-pour.mp3"));
  director_.seconds(5);
  // Item2's sound comes within 1.1 s of a tap that counts, so silence this long after shows the
  // early tap was dropped, not saved up.
  EXPECT_FALSE(heard("sounds/floor-.mp3"));
  EXPECT_EQ(node("milk1")->getScale(), 1.0f);

  tapNode("Item2");
  director_.seconds(1.1);
  EXPECT_TRUE(heard("sounds/floor-.mp3"));
}

TEST_F(BreakFastTest, TheLevelEndsWithTheStarBurstAndTheBoardOfLevelOne) {
  wakeUp();
  brushClean();
  washAndRinse();
  // Each wait lasts until the next prop answers. The order is the level's own, not the numbers':
  // the bowl and the door come before Item5, which is tapped last, after the loop.
  const struct {
    const char* name;
    double wait;
  } steps[] = {{"Item1", 6.1}, {"Item2", 6.1}, {"Item3", 2.9},
               {"Item4", 6.9}, {"Bowal", 2.4}, {"Door", 7.1}};
  for (const auto& step : steps) {
    tapNode(step.name);
    director_.seconds(step.wait);
  }
  EXPECT_FALSE(node("BowalBack")->isVisible());
  EXPECT_TRUE(heard("sounds/when-juices-come.mp3"));

  tapNode("Item5");
  director_.seconds(2.6);
  std::vector<LevelUp*> overlays;
  for (bw::Node* child : level_->getChildren()) {
    if (auto* overlay = dynamic_cast<LevelUp*>(child)) overlays.push_back(overlay);
  }
  ASSERT_EQ(overlays.size(), 1u);  // the star burst
  EXPECT_EQ(overlays[0]->getLocalZOrder(), 20);
  EXPECT_FALSE(overlays[0]->isMenuActive());

  director_.seconds(5.1);
  // The star burst is still a child and is found again by the second search, so the list is
  // emptied to avoid counting it twice; the board then comes second.
  overlays.clear();
  for (bw::Node* child : level_->getChildren()) {
    if (auto* overlay = dynamic_cast<LevelUp*>(child)) overlays.push_back(overlay);
  }
  ASSERT_EQ(overlays.size(), 2u);
  EXPECT_EQ(overlays[1]->getLevelNumber(), 1);
  EXPECT_TRUE(overlays[1]->isMenuActive());
  EXPECT_TRUE(heard("congratulation.mp3"));

  director_.tap(screenCentre(overlays[1]->getNextButton()));
  director_.seconds(1);
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneDressUp>());
}

}  // namespace
