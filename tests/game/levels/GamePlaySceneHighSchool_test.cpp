/*
 * Plays the high school level by touch and checks what its nodes show and which sounds were
 * requested. A run has fixed stages: the story behind Item8, the packing of the bag in item order,
 * two phone calls, then the star burst and the board. The helpers walk through these stages, and
 * each must start where the one before it ended, because the waits are relative to that moment.
 * Many waits stop 0.1 s to either side of an expected moment, so a change to the level's timing
 * needs a matching change here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "levels/GamePlaySceneFaceSpa.h"
#include "levels/GamePlaySceneHighSchool.h"
#include "services/LevelUp.h"
#include "timeline/Timeline.h"

namespace {

using levels_test::boxesMeet;
using levels_test::screenCentre;
using levels_test::timesPlayed;

constexpr double kBookReadyAt = 5;
// Counted from the tap on the book, not from the start of the level. Item 1 can be picked up after
// it.
constexpr double kStorySeconds = 32;
constexpr double kDropFollowUp = 1.3333;

class HighSchoolTest : public levels_test::LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    level_ = run<GamePlaySceneHighSchool>(GamePlaySceneHighSchool::createScene());
    ASSERT_NE(level_, nullptr);
  }

  bw::Node* node(const std::string& name) { return level_->findDescendantByName(name); }
  bw::Node* item(int number) { return node("Item" + std::to_string(number)); }
  bool heard(const char* file) { return timesPlayed(file) > 0; }
  // Counts the stop requests logged so far, so a test notes the count before a wait and compares
  // the later count with it.
  static int effectStops() {
    const auto& requests = bw::AudioEngine::instance().requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [](const auto& r) { return r.kind == "stopEffects"; }));
  }
  void tapNode(const std::string& name) { director_.tap(screenCentre(node(name))); }

  // Needs a level that has just started, because the first wait is relative and not up to a fixed
  // time. It returns 0.1 s after the story ends, when item 1 can be picked up.
  void readTheStory() {
    director_.seconds(kBookReadyAt + 0.1);
    tapNode("Item8");
    director_.seconds(kStorySeconds + 0.1);
  }

  // Picks the item up and moves it, one move a frame, to the point; the finger stays down.
  void carry(int number, bw::Vec2 to) {
    director_.touchDown(0, screenCentre(item(number)));
    director_.frames(1);
    director_.touchMove(0, to);
    director_.frames(1);
  }

  // Works for the item on offer alone: with a later one the touch is refused and this just waits.
  // The closing wait of 1.4333 s covers the follow-up, after which the next item is on offer.
  void pack(int number) {
    carry(number, screenCentre(node("Bag")));
    director_.touchUp(0, screenCentre(node("Bag")));
    director_.seconds(kDropFollowUp + 0.1);
  }

  void packAll() {
    for (int number = 1; number <= GamePlaySceneHighSchool::kItemCount; ++number) pack(number);
  }

  std::vector<LevelUp*> overlays() { return levels_test::childrenOf<LevelUp>(level_); }

  GamePlaySceneHighSchool* level_ = nullptr;
};

TEST_F(HighSchoolTest, TheBookOpensOnlyOnceTheStoryMayStart) {
  for (double at : {1.0, 3.0, kBookReadyAt - 0.1}) {
    // Waits up to an absolute time, because the taps take some time too: after the tap at 1.0 s,
    // slightly less than 2 s are left to wait.
    director_.seconds(at - director_.director().getGameTime());
    tapNode("Item8");
  }
  EXPECT_FALSE(node("HandPointer")->isVisible());
  // An accepted tap opens the book within this same 1.1 s, as checked below, so an early tap taken
  // by mistake would show by now.
  director_.seconds(1.1);
  EXPECT_FALSE(heard("sounds/stroy1.mp3"));
  EXPECT_FALSE(node("BookOpen")->isVisible());

  director_.seconds(kBookReadyAt + 0.1 - director_.director().getGameTime());
  EXPECT_TRUE(node("HandPointer")->isVisible());
  tapNode("Item8");
  EXPECT_FALSE(node("HandPointer")->isVisible());
  director_.seconds(1.1);
  EXPECT_TRUE(node("BookOpen")->isVisible());
  EXPECT_EQ(timesPlayed("sounds/stroy1.mp3"), 1);

  // Further taps during the story change nothing: one story, one narration of each page.
  tapNode("Item8");
  // Brings the time since the accepted tap to about 10 s, past the start of the second page. The
  // 16 s further down reach about 26 s, past both pops.
  director_.seconds(9);
  tapNode("Item8");
  EXPECT_EQ(timesPlayed("sounds/stroy1.mp3"), 1);
  EXPECT_EQ(timesPlayed("sounds/stroy2.mp3"), 1);
  director_.seconds(16);
  EXPECT_TRUE(heard("sounds/Pop1.mp3"));
  EXPECT_TRUE(heard("sounds/Pop2.mp3"));
}

TEST_F(HighSchoolTest, NoItemMovesDuringTheStory) {
  director_.seconds(kBookReadyAt + 0.1);
  tapNode("Item8");
  // Stops 31.5 s after the tap, so that the short carry still falls within the last half second of
  // the story.
  director_.seconds(kStorySeconds - 0.5);
  const bw::Vec2 home = item(1)->getPosition();
  carry(1, screenCentre(node("Bag")));
  director_.touchUp(0, screenCentre(node("Bag")));
  EXPECT_EQ(item(1)->getPosition(), home);
  EXPECT_TRUE(item(1)->isVisible());
  EXPECT_FALSE(heard("sounds/touch-on-pieces.mp3"));
}

TEST_F(HighSchoolTest, AnItemLetGoOutsideTheBagFliesHomeAndTheNextIsNotOffered) {
  readTheStory();
  const bw::Vec2 home{758.56f, 129.09f};
  EXPECT_EQ(item(1)->getPosition(), home);
  carry(1, {400, 300});
  EXPECT_TRUE(heard("sounds/touch-on-pieces.mp3"));
  EXPECT_TRUE(node("HandPointer")->isVisible());
  EXPECT_TRUE(levels_test::near(node("HandPointer")->getPosition(), {553, 403}));
  EXPECT_TRUE(levels_test::near(item(1)->getPosition(), {400, 300}));
  director_.touchUp(0, {400, 300});
  EXPECT_FALSE(node("HandPointer")->isVisible());
  // Enough for the flight home. With the follow-up time below, 1.7333 s have passed since the
  // release, so a drop counted by mistake would have been heard.
  director_.seconds(0.4);
  EXPECT_EQ(item(1)->getPosition(), home);
  EXPECT_TRUE(item(1)->isVisible());
  director_.seconds(kDropFollowUp);
  EXPECT_FALSE(heard("sounds/items-put-in-bag.mp3"));
  EXPECT_FALSE(heard("sounds/bgDrop1.mp3"));

  // Item 2 has not been offered: it cannot be picked up.
  const bw::Vec2 secondHome = item(2)->getPosition();
  carry(2, screenCentre(node("Bag")));
  director_.touchUp(0, screenCentre(node("Bag")));
  EXPECT_EQ(item(2)->getPosition(), secondHome);
  EXPECT_TRUE(item(2)->isVisible());

  // A touch that never moves never drops, even over the bag: item 1, let go beyond the bag,
  // is caught over the bag on its way home, and lifted without a move.
  const bw::Vec2 bag = screenCentre(node("Bag"));
  // Extends the line from home through the bag by 80 percent, so that the way back crosses the
  // bag. With the bag 100 units from home, the release is at 180 and the item has 80 to cover
  // before it reaches the bag's centre.
  const bw::Vec2 beyond = home + (bag - home) * 1.8f;
  carry(1, beyond);
  director_.touchUp(0, beyond);
  director_.seconds(0.15);
  // Guards the set-up: if the item were not over the bag at this moment, the touch without a move
  // would prove nothing.
  ASSERT_TRUE(boxesMeet(item(1), node("Bag")));
  const bw::Vec2 caught = screenCentre(item(1));
  director_.touchDown(0, caught);
  director_.frames(3);
  director_.touchUp(0, caught);
  director_.seconds(0.4);
  EXPECT_EQ(item(1)->getPosition(), home);
  director_.seconds(kDropFollowUp);
  EXPECT_FALSE(heard("sounds/items-put-in-bag.mp3"));
  // Item 1 still goes in afterwards.
  pack(1);
  EXPECT_FALSE(item(1)->isVisible());
  EXPECT_EQ(timesPlayed("sounds/items-put-in-bag.mp3"), 1);
  EXPECT_EQ(timesPlayed("sounds/bgDrop1.mp3"), 1);  // item 2 is offered
}

TEST_F(HighSchoolTest, ItemsGoIntoTheBagStrictlyInOrder) {
  readTheStory();
  for (int number = 1; number <= GamePlaySceneHighSchool::kItemCount; ++number) {
    // Every item not yet reached stays where it lies.
    for (int later = number + 1; later <= GamePlaySceneHighSchool::kItemCount; ++later) {
      const bw::Vec2 home = item(later)->getPosition();
      carry(later, screenCentre(node("Bag")));
      director_.touchUp(0, screenCentre(node("Bag")));
      ASSERT_EQ(item(later)->getPosition(), home) << later << " before " << number;
      ASSERT_TRUE(item(later)->isVisible()) << later << " before " << number;
    }
    pack(number);
    EXPECT_FALSE(item(number)->isVisible()) << number;
    // The total equals the number of items packed, so it also shows that the refused carries made
    // no drop sound.
    EXPECT_EQ(timesPlayed("sounds/items-put-in-bag.mp3"), number);
  }
  // The drops chime alternately: items 2, 4, 6, 8 with the first sound.
  EXPECT_EQ(timesPlayed("sounds/bgDrop1.mp3"), 4);
  EXPECT_EQ(timesPlayed("sounds/bgDrop2.mp3"), 4);
  director_.seconds(1);
  EXPECT_TRUE(heard("sounds/when-she-done-packing.mp3"));
}

TEST_F(HighSchoolTest, ThePhoneAnswersOnlyWhileItRings) {
  readTheStory();
  tapNode("Mobile");  // before it has come: nothing
  for (int number = 1; number < GamePlaySceneHighSchool::kItemCount; ++number) pack(number);
  carry(8, screenCentre(node("Bag")));
  // Dropped by hand instead of with pack(), whose wait would hide the moments in between: 2.2333 s
  // after the release the phone does not answer yet, and after about 3.3333 s it does.
  director_.touchUp(0, screenCentre(node("Bag")));
  director_.seconds(1 + kDropFollowUp - 0.1);
  EXPECT_FALSE(node("HandPointer")->isVisible());
  tapNode("Mobile");  // it is still coming up
  EXPECT_FALSE(heard("sounds/mobile-button-pressed.mp3"));

  director_.seconds(1.1);
  EXPECT_TRUE(node("HandPointer")->isVisible());
  EXPECT_TRUE(levels_test::near(node("HandPointer")->getPosition(), {486, 253}));
  tapNode("Mobile");
  EXPECT_EQ(timesPlayed("sounds/mobile-button-pressed.mp3"), 1);
  EXPECT_TRUE(heard("sounds/while-call.mp3"));
  // Taken once the call has begun, so that earlier stops do not count.
  const int stopsBeforeTheCall = effectStops();
  director_.seconds(2);
  tapNode("Mobile");  // during the girl's call
  director_.seconds(1.1);
  EXPECT_EQ(timesPlayed("sounds/mobile-button-pressed.mp3"), 1);
  EXPECT_EQ(effectStops(), stopsBeforeTheCall + 1);  // her call ends after 3 s

  director_.seconds(1);
  EXPECT_TRUE(node("HandPointer")->isVisible());
  tapNode("Mobile");
  EXPECT_EQ(timesPlayed("sounds/mobile-button-pressed.mp3"), 2);
  tapNode("Mobile");  // the second call is answered once
  EXPECT_EQ(timesPlayed("sounds/mobile-button-pressed.mp3"), 2);
  const auto& requests = bw::AudioEngine::instance().requests();
  const auto tune = std::find_if(requests.begin(), requests.end(),
                                 [](const auto& r) { return r.file == "sounds/selection.mp3"; });
  ASSERT_NE(tune, requests.end());
  EXPECT_TRUE(tune->loop);
  director_.seconds(1.9);
  EXPECT_EQ(effectStops(), stopsBeforeTheCall + 1);  // the looping tune goes on
  director_.seconds(0.2);
  EXPECT_EQ(effectStops(), stopsBeforeTheCall + 2);
}

TEST_F(HighSchoolTest, TheSecondCallEndsWithTheStarBurstAndTheBoardOfLevelThree) {
  readTheStory();
  packAll();
  // packAll() has already waited 1.4333 s since the last drop, so the phone is tapped about 3.4 s
  // after it, just past the moment it begins to answer.
  director_.seconds(2);
  tapNode("Mobile");
  director_.seconds(4.1);
  tapNode("Mobile");
  director_.seconds(3.1);
  std::vector<LevelUp*> shown = overlays();
  ASSERT_EQ(shown.size(), 1u);  // the star burst
  EXPECT_FALSE(shown[0]->isMenuActive());

  director_.seconds(5);
  // The list is a snapshot and has to be taken again. The burst is still in it, so the board is
  // the second entry.
  shown = overlays();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1]->getLevelNumber(), 3);
  EXPECT_TRUE(shown[1]->isMenuActive());
  director_.tap(screenCentre(shown[1]->getNextButton()));
  director_.seconds(1);
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneFaceSpa>());
}

}  // namespace
