/*
 * Plays the shop level by touch: the card goes into the machine, the cash comes out, and ten items
 * are packed into the box in the order they are asked for. The waits follow the level's own
 * sequences, so each helper and test must begin a wait right after the touch that starts the
 * sequence. The checks read node positions and visibility, the level's ready flags, the requested
 * sounds, and the overlays added to the level. Things carried go in as soon as they meet their
 * goal, so the release after a carry often comes when the drag is already over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "levels/GamePlaySceneFirstDate.h"
#include "levels/GamePlayScenePickingItem.h"
#include "scene/Sprite.h"
#include "services/LevelUp.h"

namespace {

using levels_test::near;
using levels_test::nodeAt;
using levels_test::screenCentre;
using levels_test::timesPlayed;

// Until these 6.6666 s from the start of the level have passed, the card is refused.
constexpr double kIntroSeconds = 5 + 1.6666;
constexpr double kCardSequenceSeconds = 4.5 + 1 + 1;
// Adds up to 8.5 s from the tap on the cash. Item 1 becomes ready at the end of it.
constexpr double kCashSequenceSeconds = 1.3333 + 1.5 + 1.5 + 2 + 0.6666 + 1.5;
const bw::Vec2 kCardHome{80.85f, 361.25f};
// Where the pop-up panel shows the boy and the girl, and where they wait out of sight.
constexpr float kBoyShownX = 118;
constexpr float kBoyAwayX = -140;
// The girl's places mirror the boy's about x = 480: 118 + 842 and -140 + 1100 both give 960, as do
// the x values of the two bubble places below.
constexpr float kGirlShownX = 842;
constexpr float kGirlAwayX = 1100;
const bw::Vec2 kBubbleBesideBoy{363.69f, 405.27f};
const bw::Vec2 kBubbleBesideGirl{596.31f, 405.27f};

class PickingItemTest : public levels_test::LevelStage {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests use level_ and shop_
  // without checking them again.
  void SetUp() override {
    LevelStage::SetUp();
    level_ = run<GamePlayScenePickingItem>(GamePlayScenePickingItem::createScene());
    ASSERT_NE(level_, nullptr);
    shop_ = level_->getChildByName("PickingItem");
    ASSERT_NE(shop_, nullptr);
  }

  // The card and the cash share the names Item1 and Item2 with the first two things to pack. The
  // path through AtmBg tells them apart from item(1) and item(2), which are looked up directly
  // under the shop.
  bw::Node* card() { return nodeAt(shop_, {"AtmBg", "Item1"}); }
  bw::Node* cash() { return nodeAt(shop_, {"AtmBg", "Item2"}); }
  bw::Node* item(int n) { return shop_->getChildByName("Item" + std::to_string(n)); }
  bw::Node* shadow(int n) { return shop_->getChildByName("ItemShadow" + std::to_string(n)); }
  bw::Node* box() { return shop_->getChildByName("Box"); }
  bw::Node* handPointer() { return shop_->getChildByName("HandPointer"); }
  bw::Node* popUpBoy() { return nodeAt(shop_, {"GirlPopUpBg", "Ch1"}); }
  bw::Node* popUpGirl() { return nodeAt(shop_, {"GirlPopUpBg", "Ch2"}); }
  bw::Node* bubble() { return nodeAt(shop_, {"GirlPopUpBg", "PopUp"}); }

  bool heardInsert() { return timesPlayed("sounds/card-insert.mp3") > 0; }

  // Keeps the order of the level's children, which is why the tests find the star burst at index 0
  // and the later board at index 1.
  std::vector<LevelUp*> overlays() {
    std::vector<LevelUp*> found;
    for (bw::Node* child : level_->getChildren()) {
      if (auto* overlay = dynamic_cast<LevelUp*>(child)) found.push_back(overlay);
    }
    return found;
  }

  // Picks a node up and carries it to a point, one move a frame; the finger stays down.
  void carry(bw::Node* node, bw::Vec2 to) {
    // Read once before the touch, because the node then moves with the finger. The moves divide
    // the way into ten equal steps: from (100, 100) to (200, 300), the third goes to (130, 160).
    // Small steps with a frame each let the level notice a meeting on the way, not just at the
    // end.
    const bw::Vec2 from = screenCentre(node);
    director_.touchDown(0, from);
    for (int i = 1; i <= 10; ++i) {
      director_.touchMove(0,
                          {from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10});
      director_.frames(1);
    }
  }

  // Needs a level that has just started. It returns 0.1 s after the cash sequence, with the star
  // burst already added and item 1 ready, which is where pack(1) can begin.
  void drawCash() {
    director_.seconds(kIntroSeconds + 0.1);
    carry(card(), screenCentre(handPointer()));
    director_.touchUp(0, screenCentre(handPointer()));
    director_.seconds(kCardSequenceSeconds + 0.1);
    director_.tap(screenCentre(cash()));
    director_.seconds(kCashSequenceSeconds + 0.1);
  }

  // Drops item n into the box and waits until the next one is asked for.
  void pack(int n) {
    carry(item(n), screenCentre(box()));
    director_.touchUp(0, screenCentre(box()));
    // From item 6 on, the next request takes about 0.3 s longer, so a single short wait would
    // touch the next item before it is ready.
    director_.seconds(n <= 5 ? 4.3 : 4.6);
  }

  GamePlayScenePickingItem* level_ = nullptr;
  bw::Node* shop_ = nullptr;
};

TEST_F(PickingItemTest, TheCardWaitsForTheGirlToReachTheMachine) {
  // The carry itself takes ten frames, about 0.17 s at 60 a second. Starting 0.2 s early therefore
  // keeps the whole carry within the intro.
  director_.seconds(kIntroSeconds - 0.2);
  carry(card(), screenCentre(handPointer()));
  EXPECT_TRUE(near(card()->getPosition(), kCardHome));
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 0);
  director_.touchUp(0, screenCentre(handPointer()));
  EXPECT_FALSE(heardInsert());

  director_.seconds(0.3);
  EXPECT_TRUE(level_->isCardReady());
  EXPECT_EQ(timesPlayed("sounds/put-atm-card.mp3"), 1);
  carry(card(), screenCentre(handPointer()));
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 1);
  EXPECT_TRUE(heardInsert());
}

TEST_F(PickingItemTest, TheCardGoesInAsSoonAsItMeetsTheSlotWhileStillHeld) {
  director_.seconds(kIntroSeconds + 0.1);
  carry(card(), screenCentre(handPointer()));
  // The finger is still down.
  EXPECT_FALSE(card()->isVisible());
  EXPECT_FALSE(handPointer()->isVisible());
  EXPECT_FALSE(level_->isCardReady());
  EXPECT_TRUE(near(card()->getPosition(), kCardHome));
  // The drag ended when the card went in, so further moves of the same finger must not pull the
  // card from its home.
  director_.touchMove(0, {500, 300});
  director_.touchUp(0, {500, 300});
  EXPECT_TRUE(near(card()->getPosition(), kCardHome));

  director_.seconds(kCardSequenceSeconds - 0.2);
  EXPECT_TRUE(card()->isVisible());  // given back
  EXPECT_FALSE(level_->isCashReady());
  director_.seconds(0.3);
  EXPECT_TRUE(level_->isCashReady());
  EXPECT_TRUE(handPointer()->isVisible());
  EXPECT_TRUE(cash()->isVisible());
  EXPECT_EQ(timesPlayed("sounds/cash-coming-sound.mp3"), 1);
}

TEST_F(PickingItemTest, ACardLetGoAwayFromTheSlotFliesBackAndWigglesOnceMore) {
  director_.seconds(kIntroSeconds + 0.1);
  carry(card(), {400, 200});
  EXPECT_TRUE(handPointer()->isVisible());
  director_.touchUp(0, {400, 200});
  EXPECT_FALSE(handPointer()->isVisible());
  director_.seconds(0.35);
  EXPECT_TRUE(near(card()->getPosition(), kCardHome));
  EXPECT_TRUE(level_->isCardReady());

  // Once, not looped: after its lap the card stays still.
  bool wiggled = false;
  // The wiggle has to be seen within these 20 frames and be over by their end, because the next
  // loop expects a rotation of exactly 0 in each of its 40 frames.
  for (int i = 0; i < 20; ++i) {
    director_.frames(1);
    wiggled = wiggled || std::fabs(card()->getRotation()) > 1;
  }
  EXPECT_TRUE(wiggled);
  for (int i = 0; i < 40; ++i) {
    director_.frames(1);
    EXPECT_EQ(card()->getRotation(), 0.0f) << i;
  }
  carry(card(), screenCentre(handPointer()));
  EXPECT_FALSE(card()->isVisible());
}

TEST_F(PickingItemTest, TheCashOpensTheShopWithTheStarBurstAndMovesTheButtonsUp) {
  director_.seconds(kIntroSeconds + 0.1);
  carry(card(), screenCentre(handPointer()));
  director_.touchUp(0, screenCentre(handPointer()));
  director_.seconds(kCardSequenceSeconds + 0.1);
  director_.tap(screenCentre(cash()));
  director_.tap(screenCentre(cash()));                // once only
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 2);  // the card and the first tap
  EXPECT_FALSE(handPointer()->isVisible());
  // The pointer gets this place and angle at the tap, while hidden, and not at the end of the cash
  // sequence.
  EXPECT_TRUE(near(handPointer()->getPosition(), {28.22f, 320.72f}));
  EXPECT_FLOAT_EQ(handPointer()->getRotation(), 113.64f);

  director_.seconds(kCashSequenceSeconds - 0.2);
  EXPECT_FALSE(level_->isItemReady(1));
  EXPECT_TRUE(overlays().empty());
  EXPECT_TRUE(near(level_->homeButton()->getPosition(), {110, 560}));
  EXPECT_TRUE(near(level_->forwardButton()->getPosition(), {210, 560}));
  EXPECT_NEAR(popUpBoy()->getPosition().x, kBoyShownX, 1);
  director_.seconds(0.3);
  EXPECT_TRUE(level_->isItemReady(1));
  ASSERT_EQ(overlays().size(), 1u);  // the star burst, in the middle of the level
  EXPECT_FALSE(overlays()[0]->isMenuActive());
  EXPECT_EQ(overlays()[0]->getLocalZOrder(), 20);
}

TEST_F(PickingItemTest, OnlyTheItemAskedForCanBePicked) {
  drawCash();
  // Drawing the cash has requested sounds of its own; the counts below start from here.
  bw::AudioEngine::instance().clearRequests();
  for (int n = 2; n <= GamePlayScenePickingItem::kItemCount; ++n) {
    const bw::Vec2 home = item(n)->getPosition();
    carry(item(n), screenCentre(box()));
    director_.touchUp(0, screenCentre(box()));
    EXPECT_TRUE(item(n)->isVisible()) << n;
    EXPECT_TRUE(shadow(n)->isVisible()) << n;
    EXPECT_EQ(item(n)->getPosition(), home) << n;
  }
  EXPECT_EQ(timesPlayed("sounds/picktouch-on-pieces.mp3"), 0);
  EXPECT_EQ(timesPlayed("sounds/packitemsbag.mp3"), 0);

  pack(1);
  EXPECT_FALSE(item(1)->isVisible());
  EXPECT_FALSE(shadow(1)->isVisible());  // its shadow leaves the table with it
  EXPECT_TRUE(level_->isItemReady(2));
  EXPECT_FALSE(level_->isItemReady(3));
  EXPECT_EQ(timesPlayed("sounds/picktouch-on-pieces.mp3"), 1);
  EXPECT_EQ(timesPlayed("sounds/packrand1.mp3"), 1);
}

TEST_F(PickingItemTest, AnItemDroppedOutsideTheBoxFliesHomeAndCanBePickedAgain) {
  drawCash();
  const bw::Vec2 home = item(1)->getPosition();
  carry(item(1), {700, 500});
  EXPECT_TRUE(level_->isItemDragged(1));
  EXPECT_TRUE(handPointer()->isVisible());
  director_.touchUp(0, {700, 500});
  EXPECT_FALSE(level_->isItemDragged(1));
  EXPECT_FALSE(handPointer()->isVisible());
  EXPECT_EQ(timesPlayed("sounds/packitemsbag.mp3"), 0);
  director_.seconds(0.35);
  EXPECT_TRUE(near(item(1)->getPosition(), home));
  EXPECT_TRUE(level_->isItemReady(1));
  // Its waiting animation loops again at once.
  bool wiggling = false;
  // One second of frames is watched because a single frame may catch the swing near 0. Unlike the
  // card, the item has to start wiggling again by itself while it waits.
  for (int i = 0; i < 60; ++i) {
    director_.frames(1);
    wiggling = wiggling || std::fabs(item(1)->getRotation()) > 1;
  }
  EXPECT_TRUE(wiggling);

  carry(item(1), screenCentre(box()));
  EXPECT_FALSE(item(1)->isVisible());
  EXPECT_FALSE(level_->isItemReady(1));
  EXPECT_EQ(timesPlayed("sounds/packitemsbag.mp3"), 1);
  director_.touchUp(0, screenCentre(box()));
}

TEST_F(PickingItemTest, TheBoyAsksAfterTheFirstFourItemsAndTheGirlAfterTheNextFive) {
  drawCash();
  // Lets the boy leave after asking for item 1, so that finding him in view after the first drop
  // means he has come back.
  director_.seconds(5.6);  // the boy's first request is over
  EXPECT_NEAR(popUpBoy()->getPosition().x, kBoyAwayX, 1);
  for (int n = 1; n < GamePlayScenePickingItem::kItemCount; ++n) {
    carry(item(n), screenCentre(box()));
    director_.touchUp(0, screenCentre(box()));
    // The length of the wait changes after item 5, whereas the one who asks changes after
    // kLastItemTheBoyAsksAfter. The two limits are separate, so changing one must not move the
    // other.
    director_.seconds(2.0 + (n <= 5 ? 0.6666 : 1.0) + 0.1);
    const bool girlAsks = n > GamePlayScenePickingItem::kLastItemTheBoyAsksAfter;
    EXPECT_NEAR(popUpBoy()->getPosition().x, girlAsks ? kBoyAwayX : kBoyShownX, 1) << n;
    EXPECT_NEAR(popUpGirl()->getPosition().x, girlAsks ? kGirlShownX : kGirlAwayX, 1) << n;
    // The bubble shows the next item, beside whoever asks for it.
    EXPECT_TRUE(bubble()->getChildByName("Want" + std::to_string(n + 1))->isVisible()) << n;
    EXPECT_FALSE(bubble()->getChildByName("Want" + std::to_string(n))->isVisible()) << n;
    EXPECT_TRUE(near(bubble()->getPosition(), girlAsks ? kBubbleBesideGirl : kBubbleBesideBoy))
        << n;
    director_.seconds(n <= 5 ? 1.6 : 1.5);
    EXPECT_TRUE(level_->isItemReady(n + 1)) << n;
  }
}

TEST_F(PickingItemTest, TheBoardComesOnlyAfterTheTenthItem) {
  drawCash();
  for (int n = 1; n < GamePlayScenePickingItem::kItemCount; ++n) pack(n);
  // About as long as the board takes after the last item, so one started too early, after item 9,
  // would show here.
  director_.seconds(3);
  EXPECT_EQ(overlays().size(), 1u);  // only the star burst after the cash
  EXPECT_EQ(timesPlayed("congratulation.mp3"), 0);

  carry(item(10), screenCentre(box()));
  director_.touchUp(0, screenCentre(box()));
  director_.seconds(2.8);
  EXPECT_EQ(overlays().size(), 1u);
  EXPECT_EQ(timesPlayed("sounds/packrand5.mp3"), 2);  // after items 5 and 10
  director_.seconds(0.3);
  const std::vector<LevelUp*> now = overlays();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[1]->getLevelNumber(), 9);
  // Gives the new board a few frames before its menu is expected to answer.
  director_.frames(3);
  EXPECT_TRUE(now[1]->isMenuActive());
  EXPECT_EQ(timesPlayed("congratulation.mp3"), 1);

  director_.tap(screenCentre(now[1]->getNextButton()));
  director_.seconds(1);
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneFirstDate>());
}

}  // namespace
