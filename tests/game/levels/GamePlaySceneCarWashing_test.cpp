/*
 * Plays the car washing level from its intro to the decorations by sending touches and letting
 * game time pass, then checks the sounds, the nodes and the level's rub count. The level accepts
 * its items one at a time, so the helpers build on one another: toTheShiner passes the intro and
 * the first three items, shineBothSpots rubs the two spots away, and toDecorating adds the two
 * items after that. Each test starts its own level and runs the helper for the stage it needs. The
 * waits have to outlast the level's animations, because a tap that comes early is ignored.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "LevelTestSupport.h"
#include "levels/GamePlaySceneCarWashing.h"
#include "levels/GamePlayScenePickingItem.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "services/LevelUp.h"

namespace {

using levels_test::screenCentre;
using levels_test::timesPlayed;

// The parts add up to 18 s, when Item1 starts to answer. The first test looks at both sides of it:
// taps at 17.5 s do nothing, and 0.6 s later, at 18.1 s, Item1 can be tapped.
constexpr double kIntroSeconds = 5 + 1 + 9 + 1 + 2;
const bw::Vec2 kShinerHome{548.79f, 78.98f};
const char* const kSelection = "sounds/selection.mp3";
const char* const kShiningDone = "sounds/when-shiner-of-car-done.mp3";

// One tapped item's step: what it is heard doing and how long until the next item is ready.
struct TappedStep {
  const char* item;
  const char* heard;
  // Counted from the tap. It has to reach past the end of the level's own step, because playSteps
  // taps the next item straight after it and the level would ignore that tap if it came early.
  double untilNext;
};
// Listed in the order the level accepts them. Item4, the shiner, is dragged and not tapped, so it
// is in neither table and splits the steps in two.
const TappedStep kBeforeShiner[] = {
    {"Item1", "sounds/gas-pump.mp3", 4.1},
    {"Item2", "sounds/when-2nd-bruhsh-done.mp3", 6.1},
    {"Item3", "sounds/carshowerrun.mp3", 5.9},
};
const TappedStep kAfterShiner[] = {
    {"Item5", "sounds/when-petrol-filling.mp3", 3.6},
    {"Item6", "sounds/CarHornSound.mp3", 12.1},
};

class CarWashingTest : public levels_test::LevelStage {
 protected:
  // The base stage is set up before run puts the scene on it. If the level is null the assert
  // fails fatally and googletest skips the test body, so the tests use level_ without checking it.
  void SetUp() override {
    LevelStage::SetUp();
    level_ = run<GamePlaySceneCarWashing>(GamePlaySceneCarWashing::createScene());
    ASSERT_NE(level_, nullptr);
  }

  bw::Node* node(const std::string& name) { return level_->findDescendantByName(name); }
  // Looks at the requests since they were last cleared, so a sound from an earlier step satisfies
  // it too. Clear the requests first where that matters.
  bool heard(const char* file) { return timesPlayed(file) > 0; }
  void tapNode(const std::string& name) { director_.tap(screenCentre(node(name))); }
  bw::Vec2 spot(int n) { return screenCentre(node("RemoveWorkingDust" + std::to_string(n))); }
  int spotOpacity(int n) { return node("RemoveWorkingDust" + std::to_string(n))->getOpacity(); }

  // Works through the half-open range from first to last, so a test can join part way, as with
  // std::begin(kBeforeShiner) + 1. The sound is looked for after the whole wait and may come
  // anywhere in the step. A failed assert leaves only this helper; the calling test carries on.
  void playSteps(const TappedStep* first, const TappedStep* last) {
    for (const TappedStep* step = first; step != last; ++step) {
      tapNode(step->item);
      director_.seconds(step->untilNext);
      ASSERT_TRUE(heard(step->heard)) << step->item;
    }
  }

  void toTheShiner() {
    director_.seconds(kIntroSeconds + 0.1);
    playSteps(std::begin(kBeforeShiner), std::end(kBeforeShiner));
  }

  // Picks the shiner up and brings it to the point (that move counts when it lands on a spot).
  void grabShinerTo(bw::Vec2 point) {
    // The shiner is looked up where it is at this moment, so this also catches it in flight. No
    // frame passes between the two touches: the level has to handle the move at once.
    director_.touchDown(0, screenCentre(node("Item4")));
    director_.touchMove(0, point);
  }

  // Strokes back and forth around a point, one move a frame.
  void rubAround(bw::Vec2 centre, int moves) {
    for (int i = 0; i < moves; ++i) {
      // Goes 8 to the left, then 8 to the right, and so on, so the finger really moves each time
      // while the shiner stays over the spot.
      director_.touchMove(0, {centre.x + (i % 2 ? 8.0f : -8.0f), centre.y});
      director_.frames(1);
    }
  }

  // A spot is gone on its 236th counted move. Bringing the shiner over is one move and 240 strokes
  // follow, which leaves 5 to spare. Both spots are cleaned in a single touch, and the last wait
  // lets Item5 become ready.
  void shineBothSpots() {
    grabShinerTo(spot(1));
    rubAround(spot(1), 240);
    director_.touchMove(0, spot(2));
    rubAround(spot(2), 240);
    director_.touchUp(0, spot(2));
    director_.seconds(1.4);
  }

  void toDecorating() {
    toTheShiner();
    shineBothSpots();
    playSteps(std::begin(kAfterShiner), std::end(kAfterShiner));
  }

  int levelUps() {
    int count = 0;
    // The cast gives null for other kinds of node, so the comparison adds 1 for a LevelUp and 0
    // for the rest. Only direct children of the level are looked at.
    for (bw::Node* child : level_->getChildren()) count += dynamic_cast<LevelUp*>(child) != nullptr;
    return count;
  }

  GamePlaySceneCarWashing* level_ = nullptr;
};

TEST_F(CarWashingTest, ItemsAnswerOnlyInTurnAndNeverBeforeTheirStep) {
  director_.seconds(kIntroSeconds - 0.5);  // the items are on the tray, the first not yet ready
  for (int n = 1; n <= 6; ++n) tapNode("Item" + std::to_string(n));
  EXPECT_EQ(timesPlayed(kSelection), 0);
  EXPECT_TRUE(node("Item1")->isVisible());

  director_.seconds(0.6);
  EXPECT_TRUE(heard("sounds/fill-air-in-tire.mp3"));
  // Item4 would answer by starting a drag, which is why the dragging flag is checked as well as
  // the selection sound.
  for (const char* later : {"Item2", "Item3", "Item4", "Item5", "Item6"}) tapNode(later);
  EXPECT_EQ(timesPlayed(kSelection), 0);
  EXPECT_FALSE(level_->isShinerDragging());

  tapNode("Item1");
  tapNode("Item1");  // once only: it has left the tray
  EXPECT_EQ(timesPlayed(kSelection), 1);
  EXPECT_FALSE(node("Item1")->isVisible());
  tapNode("Item2");  // not before the tyre is pumped up
  director_.seconds(4.1);
  // The early tap on Item2 must not be kept for later either: after the full wait Item1's
  // selection sound is still the only one.
  EXPECT_EQ(timesPlayed(kSelection), 1);
  EXPECT_EQ(timesPlayed("sounds/gas-pump.mp3"), 2);
  EXPECT_FALSE(heard("sounds/when-2nd-bruhsh-done.mp3"));

  playSteps(std::begin(kBeforeShiner) + 1, std::end(kBeforeShiner));
  EXPECT_TRUE(heard("sounds/carshowerstr.mp3"));
  EXPECT_EQ(timesPlayed(kSelection), 3);
  tapNode("Item5");  // the shiner comes first
  EXPECT_EQ(timesPlayed(kSelection), 3);
}

TEST_F(CarWashingTest, EachSpotIsCleanedOnlyByMovesOverIt) {
  toTheShiner();
  EXPECT_FALSE(node("Hand")->isVisible());
  bw::AudioEngine::instance().clearRequests();  // the brush was heard scrubbing too
  grabShinerTo(spot(1));
  EXPECT_TRUE(level_->isShinerDragging());
  EXPECT_TRUE(node("Hand")->isVisible());
  EXPECT_TRUE(levels_test::near(node("Item4")->getPosition(), spot(1)));

  // A spot starting at 255 is wiped away on the 236th move over it; the other stays dirty.
  rubAround(spot(1), 234);
  // Picking the shiner up already counted one move, so 234 strokes make 235 and the opacity is 255
  // - 235 = 20.
  EXPECT_EQ(spotOpacity(1), 20);
  EXPECT_EQ(spotOpacity(2), 255);
  EXPECT_EQ(level_->rubCount(), 235);
  // The cleaning sound comes once for every 40 counted moves, and the integer division gives 235 /
  // 40 = 5.
  EXPECT_EQ(timesPlayed("sounds/shinner-cleaning.mp3"), 235 / 40);
  rubAround(spot(1), 1);
  EXPECT_EQ(spotOpacity(1), 0);
  EXPECT_EQ(level_->rubCount(), 235);  // the wiping move is not a rub

  // Cleaning the first spot alone does nothing more.
  rubAround(spot(1), 20);
  EXPECT_TRUE(level_->isShinerDragging());
  EXPECT_FALSE(heard(kShiningDone));

  // This move is the first one counted on spot 2, so 234 strokes again end at 20 and one more
  // finishes the job. The level then ends the drag itself, with the finger still down.
  director_.touchMove(0, spot(2));
  rubAround(spot(2), 234);
  EXPECT_EQ(spotOpacity(2), 20);
  EXPECT_FALSE(heard(kShiningDone));
  rubAround(spot(2), 1);
  EXPECT_TRUE(heard(kShiningDone));
  EXPECT_FALSE(level_->isShinerDragging());
  EXPECT_FALSE(node("Hand")->isVisible());

  // Further moves of the same touch no longer carry the shiner, which flies home.
  rubAround(spot(2), 5);
  director_.touchUp(0, spot(2));
  director_.seconds(0.35);
  EXPECT_TRUE(levels_test::near(node("Item4")->getPosition(), kShinerHome));
  // Both spots are clean, so the shiner's turn is over and touching it at home must not start
  // another drag.
  tapNode("Item4");
  EXPECT_FALSE(level_->isShinerDragging());
  director_.seconds(1);
  bw::AudioEngine::instance().clearRequests();
  tapNode("Item5");
  EXPECT_EQ(timesPlayed(kSelection), 1);
}

TEST_F(CarWashingTest, AShinerLetGoFliesHomeAndTheNextDragGoesOnFromThere) {
  toTheShiner();
  grabShinerTo(spot(1));
  rubAround(spot(1), 99);
  EXPECT_EQ(spotOpacity(1), 155);
  director_.touchUp(0, spot(1));
  EXPECT_FALSE(level_->isShinerDragging());
  EXPECT_FALSE(node("Hand")->isVisible());
  director_.seconds(0.15);
  // At 0.15 s the shiner is still in flight and at 0.35 s it is home, so the flight has to end
  // between the two.
  EXPECT_NE(node("Item4")->getPosition(), kShinerHome);  // on its way
  director_.seconds(0.2);
  EXPECT_TRUE(levels_test::near(node("Item4")->getPosition(), kShinerHome));

  // Moves of a touch that did not pick the shiner up leave it on the tray.
  director_.touchDown(0, {900, 600});
  rubAround(spot(1), 10);
  director_.touchUp(0, spot(1));
  EXPECT_TRUE(levels_test::near(node("Item4")->getPosition(), kShinerHome));
  EXPECT_EQ(spotOpacity(1), 155);

  grabShinerTo(spot(1));
  // The first drag counted 1 + 99 = 100 moves and this pick-up is number 101. The 134 strokes
  // below bring it to 235, where the spot is at 20.
  EXPECT_EQ(level_->rubCount(), 101);
  rubAround(spot(1), 134);
  EXPECT_EQ(spotOpacity(1), 20);
  rubAround(spot(1), 1);
  EXPECT_EQ(spotOpacity(1), 0);
}

TEST_F(CarWashingTest, AShinerCaughtOnItsWayHomeStaysInTheHand) {
  toTheShiner();
  grabShinerTo(spot(1));
  director_.touchUp(0, spot(1));
  director_.seconds(0.1);
  grabShinerTo(spot(1));
  ASSERT_TRUE(level_->isShinerDragging());
  director_.seconds(0.6);  // past the flight and the tray's waiting loop it would have started
  EXPECT_TRUE(levels_test::near(node("Item4")->getPosition(), spot(1)));
  rubAround(spot(1), 2);
  // Four moves have counted, one for each of the two pick-ups and two strokes: 255 - 4 = 251.
  // Holding still for 0.6 s adds nothing.
  EXPECT_EQ(spotOpacity(1), 251);
  director_.touchUp(0, spot(1));
}

TEST_F(CarWashingTest, AMoveOverBothSpotsCountsTwiceAndACleanSpotSilencesTheRub) {
  toTheShiner();
  bw::Node* shiner = node("Item4");
  bw::Node* first = node("RemoveWorkingDust1");
  bw::Node* second = node("RemoveWorkingDust2");
  // Halfway between the right edge of the first spot and the left edge of the second, so that the
  // shiner's box reaches both. The asserts below end the test if the pictures no longer allow
  // that.
  const bw::Vec2 between{(first->getBoundingBox().maxX() + second->getBoundingBox().minX()) / 2,
                         (spot(1).y + spot(2).y) / 2};
  grabShinerTo(between);
  ASSERT_TRUE(shiner->getBoundingBox().intersectsRect(first->getBoundingBox()));
  ASSERT_TRUE(shiner->getBoundingBox().intersectsRect(second->getBoundingBox()));
  EXPECT_EQ(level_->rubCount(), 2);
  EXPECT_EQ(spotOpacity(1), 254);
  EXPECT_EQ(spotOpacity(2), 254);

  // Spot 1 wiped, spot 2 nearly: over the clean spot each move stops the sounds again.
  director_.touchMove(0, spot(1));
  rubAround(spot(1), 240);
  director_.touchMove(0, between);
  const auto stops = [] {
    int n = 0;
    for (const auto& r : bw::AudioEngine::instance().requests()) n += r.kind == "stopEffects";
    return n;
  };
  // Cleared after the move back to the middle, whose own stop would otherwise be counted as a
  // fourth.
  bw::AudioEngine::instance().clearRequests();
  rubAround(between, 3);
  EXPECT_EQ(stops(), 3);
  EXPECT_FALSE(heard(kShiningDone));
  director_.touchUp(0, between);
}

TEST_F(CarWashingTest, DecorationsOnBothPagesLandOnTheCar) {
  toDecorating();
  EXPECT_TRUE(node("btn1")->isVisible());
  ItemGrid* grid = level_->grid();
  struct Choice {
    const char* tab;
    int pagesOn;
    int slot;
    const char* picture;
    const char* target;
  };
  // The order matters, because the page carries over from one row to the next. With two pages of
  // three, btn2 turns to page 1 and slot 1 is picture 3 + 1 + 1 = 5; btn3 stays on page 1, so slot
  // 2 is picture 6; the last row turns once more, which wraps to page 0 and picture 1.
  const Choice choices[] = {
      {"btn1", 0, 1, "CarWashingDressUp/AppledItem1/2.png", "DressUpItem1"},
      {"btn2", 1, 1, "CarWashingDressUp/AppledItem2/5.png", "DressUpItem2"},
      {"btn3", 0, 2, "CarWashingDressUp/AppledItem3/6.png", "DressUpItem3"},  // page kept
      {"btn1", 1, 0, "CarWashingDressUp/AppledItem1/1.png", "DressUpItem1"},  // back to page 0
  };
  for (const Choice& choice : choices) {
    bw::AudioEngine::instance().clearRequests();
    tapNode(choice.tab);
    EXPECT_TRUE(grid->panel()->isVisible()) << choice.picture;
    for (int i = 0; i < choice.pagesOn; ++i) tapNode("girdbtn1");
    bw::Sprite* item = grid->item(grid->currentCategory(), grid->currentPage(), choice.slot);
    director_.tap(screenCentre(item));
    director_.seconds(0.8);
    auto* target = dynamic_cast<bw::Sprite*>(node(choice.target));
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->isVisible()) << choice.picture;
    // Compares the textures themselves, which relies on the cache handing out the same texture for
    // the same path.
    EXPECT_EQ(target->getTexture(), bw::TextureCache::instance().addImage(choice.picture));
    EXPECT_FALSE(grid->panel()->isVisible());
    EXPECT_EQ(timesPlayed("cardecoration-apply.mp3"), 1) << choice.picture;
    int carSounds = 0;
    for (int n = 0; n < 4; ++n) {
      carSounds += timesPlayed("sounds/car-washing/" + std::to_string(n) + ".mp3");
    }
    // One of the four car sounds is expected, whichever it is, except after a choice from btn1,
    // which plays none of them.
    EXPECT_EQ(carSounds, std::string(choice.tab) == "btn1" ? 0 : 1) << choice.picture;
  }
  EXPECT_TRUE(node("DressUpItem2")->isVisible());
  EXPECT_EQ(levelUps(), 0);

  tapNode("levelNext");
  director_.seconds(1);
  EXPECT_TRUE(levels_test::isRunning<GamePlayScenePickingItem>());
}

TEST_F(CarWashingTest, ALoadOnTheRoofBringsTheRackWithIt) {
  toDecorating();
  EXPECT_FALSE(node("DressUpItem2")->isVisible());
  tapNode("btn3");
  // Category 2 is the one btn3 opens; this is the first slot of its first page. DressUpItem1 is
  // checked below to show that only the rack comes along and not every decoration.
  director_.tap(screenCentre(level_->grid()->item(2, 0, 0)));
  director_.seconds(0.8);
  EXPECT_TRUE(node("DressUpItem3")->isVisible());
  EXPECT_TRUE(node("DressUpItem2")->isVisible());
  EXPECT_FALSE(node("DressUpItem1")->isVisible());
}

}  // namespace
