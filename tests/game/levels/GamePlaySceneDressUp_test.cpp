/*
 * Dresses the girl and the boy by touch and checks which picture each part of the body shows
 * afterwards. Choosing goes through the grid: a tab opens a category, the pages are turned to the
 * item, and a copy of it flies to the character before the parts change, so most checks wait for
 * kFlightSeconds first. The tabs sleep for the first five seconds, and only the character on stage
 * has its tabs shown, so tests call tabsReady first and bringBoy before dressing the boy. The last
 * tests cover the breathing and a flight while the level is squeezed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "base/Settings.h"
#include "levels/GamePlaySceneDressUp.h"
#include "levels/ItemGrid.h"
#include "scene/Sprite.h"

namespace {

using levels_test::screenCentre;
using levels_test::timesPlayed;

const char* const kSwitchSound = "sounds/DressUpselection.mp3";
// Just past the 3 s the change-over takes, during which neither character button answers.
constexpr double kChangeOverSeconds = 3.1;
constexpr double kFlightSeconds = 0.8;

class DressUpTest : public levels_test::LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    level_ = run<GamePlaySceneDressUp>(GamePlaySceneDressUp::createScene());
    ASSERT_NE(level_, nullptr);
  }

  bw::Node* node(const char* name) { return level_->findDescendantByName(name); }
  bw::Node* girl() { return node("ch2"); }
  bw::Node* boy() { return node("ch1"); }

  // A part of a character, by its path below "Main" / "BodyCenter".
  bw::Sprite* part(bw::Node* character, std::vector<std::string> path) {
    // Main and BodyCenter have to exist, but a missing name further down ends in null and not in a
    // crash: at stays null through the rest of the path, and the cast of null is null again.
    bw::Node* at = character->getChildByName("Main")->getChildByName("BodyCenter");
    for (const std::string& name : path) at = at ? at->getChildByName(name) : nullptr;
    return dynamic_cast<bw::Sprite*>(at);
  }
  // Takes null and hidden parts alike and returns a text no picture has, so a comparison fails
  // with a readable message.
  static std::string worn(bw::Sprite* picture) {
    return picture && picture->isVisible() ? picture->getImageName() : "(not shown)";
  }

  void tapNode(const char* name) {
    director_.tap(screenCentre(node(name)));
    director_.frames(1);
  }
  void tabsReady() { director_.seconds(5.1); }
  void bringBoy() {
    tapNode("girlbtn2");
    director_.seconds(kChangeOverSeconds);
  }

  // Opens the category's tab, pages to item n and taps it.
  void choose(int category, int n) {
    tapNode(("btn" + std::to_string(category + 1)).c_str());
    const ItemGrid& grid = level_->grid();
    // Items are numbered from 1 across the pages. With three slots to a page, item 5 is on page 4
    // / 3 = 1 in slot 4 % 3 = 1. The loop below presses the page button until that page shows, so
    // n has to be on a page the category really has, or it would not end.
    const int page = (n - 1) / grid.layout().slotsPerPage;
    while (grid.currentPage() != page) tapNode("girdbtn1");
    director_.tap(screenCentre(grid.item(category, page, (n - 1) % grid.layout().slotsPerPage)));
    // One frame only: the copy is still in flight on return. Use chooseAndLand when the parts are
    // to be checked.
    director_.frames(1);
  }
  void chooseAndLand(int category, int n) {
    choose(category, n);
    director_.seconds(kFlightSeconds);
  }

  GamePlaySceneDressUp* level_ = nullptr;
};

TEST_F(DressUpTest, CharacterButtonsSleepFiveSecondsThenOnlyTheBoysAnswersUntilUsed) {
  EXPECT_EQ(timesPlayed("sounds/DressUpstart.mp3"), 1);
  for (double at : {1.0, 4.8}) {
    // Goes to an absolute time, because the taps use up frames. At 4.8 s the buttons and tabs
    // still sleep; the 0.3 s further down crosses the five seconds.
    director_.seconds(at - director_.director().getGameTime());
    tapNode("girlbtn1");
    tapNode("girlbtn2");
    tapNode("btn1");
  }
  EXPECT_EQ(timesPlayed(kSwitchSound), 0);
  EXPECT_FALSE(level_->grid().panel()->isVisible());

  director_.seconds(0.3);
  tapNode("girlbtn1");  // the girl is on stage already
  EXPECT_EQ(timesPlayed(kSwitchSound), 0);
  tapNode("girlbtn2");
  EXPECT_EQ(timesPlayed(kSwitchSound), 1);
  tapNode("girlbtn2");  // used: it sleeps until the girl has been brought back
  director_.seconds(2.8);
  EXPECT_EQ(timesPlayed(kSwitchSound), 1);
  // The change-over has run for a little over 2.8 s, so the girl's button must still be asleep.
  // The next 0.3 s take it past 3 s.
  EXPECT_FALSE(level_->isCharacterButtonReady(GamePlaySceneDressUp::kGirlButton));

  director_.seconds(0.3);  // the 3 s change-over is over
  EXPECT_TRUE(boy()->isVisible());
  EXPECT_FALSE(girl()->isVisible());
  EXPECT_TRUE(level_->isCharacterButtonReady(GamePlaySceneDressUp::kGirlButton));
  EXPECT_FALSE(level_->isCharacterButtonReady(GamePlaySceneDressUp::kBoyButton));
  // The tabs change with the character: btn4 belongs to the boy's set and btn1 to the girl's.
  EXPECT_TRUE(node("btn4")->isVisible());
  EXPECT_FALSE(node("btn1")->isVisible());

  tapNode("girlbtn1");
  EXPECT_EQ(timesPlayed(kSwitchSound), 2);
  director_.seconds(kChangeOverSeconds);
  EXPECT_TRUE(girl()->isVisible());
  EXPECT_FALSE(boy()->isVisible());
  EXPECT_TRUE(node("btn1")->isVisible());
}

TEST_F(DressUpTest, ASecondDressReplacesBothHalves) {
  tabsReady();
  // Each half of the dress has two sprites. The first shows what she starts with and the second
  // carries the chosen dress, so every choice has to hide the first pair and fill the second.
  bw::Sprite* upper1 = part(girl(), {"DressUpperBone", "DressUpper1"});
  bw::Sprite* lower1 = part(girl(), {"DressDownBone", "DressDown1"});
  bw::Sprite* upper2 = part(girl(), {"DressUpperBone", "DressUpper2"});
  bw::Sprite* lower2 = part(girl(), {"DressDownBone", "DressDown2"});
  ASSERT_TRUE(upper1->isVisible() && lower1->isVisible());

  chooseAndLand(GamePlaySceneDressUp::kGirlDress, 1);
  // Sounds and chosenItem count from 0 while the pictures count from 1, so dress 1 plays 0.mp3 and
  // dress 2 below is chosen item 1.
  EXPECT_EQ(timesPlayed("sounds/DressUp/0.mp3"), 1);
  EXPECT_EQ(worn(lower2), "GrilDressUp/Dress1/1.png");
  EXPECT_EQ(worn(upper2), "GrilDressUp/Dress1/2.png");
  EXPECT_FALSE(upper1->isVisible());
  EXPECT_FALSE(lower1->isVisible());

  chooseAndLand(GamePlaySceneDressUp::kGirlDress, 2);
  EXPECT_EQ(worn(lower2), "GrilDressUp/Dress2/1.png");
  EXPECT_EQ(worn(upper2), "GrilDressUp/Dress2/2.png");
  // The flying copy lands on this hidden sprite and leaves its picture there, although the dress
  // is worn on the other pair.
  EXPECT_EQ(upper1->getImageName(), "DressUp/AppledItem1/2.png");  // flown there, never seen
  EXPECT_FALSE(upper1->isVisible());
  EXPECT_EQ(level_->chosenItem(), 1);
  EXPECT_FALSE(level_->grid().panel()->isVisible());
}

TEST_F(DressUpTest, ASuitReDressesAllNineParts) {
  tabsReady();
  bringBoy();
  // The order is the rule here: part k takes picture k + 1 of the suit's folder. For suit 2
  // DressFull2 gets BoyDressUp/Dress2/1.png and legRightDress2 gets 9.png.
  const std::vector<std::vector<std::string>> suitSet = {
      {"DressFull2"},
      {"LeftArmBone1", "LeftArmCloth1"},
      {"LeftArmBone1", "LeftArmBone2", "LeftArmCloth2"},
      {"RightArmBone1", "RightArmCloth1"},
      {"RightArmBone1", "RightArmBone2", "RightArmCloth2"},
      {"LegLeftBone1", "legLeftDress1"},
      {"LegLeftBone1", "LegLeftBone2", "legLeftDress2"},
      {"LegRightBone1", "legRightDress1"},
      {"LegRightBone1", "LegRightBone2", "legRightDress2"},
  };
  // Suit 6 comes after suit 2 and from a later page, so each of the nine parts has to change again
  // and a part that was missed would still show suit 2.
  for (int n : {2, 6}) {
    chooseAndLand(GamePlaySceneDressUp::kBoySuit, n);
    for (size_t k = 0; k < suitSet.size(); ++k) {
      EXPECT_EQ(worn(part(boy(), suitSet[k])),
                "BoyDressUp/Dress" + std::to_string(n) + "/" + std::to_string(k + 1) + ".png")
          << "suit " << n << " part " << k + 1;
    }
    EXPECT_FALSE(part(boy(), {"DressFull1"})->isVisible());
  }
}

TEST_F(DressUpTest, TheSecondPageIsNumberedOnFromTheFirst) {
  tabsReady();
  struct Case {
    int category;
    std::vector<std::string> part;
    std::string picture;
  };
  // Item 4 is the first one on the second page. The shoes appear twice because the two feet take
  // their pictures from different folders; choosing the same item again has to dress and sound as
  // before.
  const std::vector<Case> girlCases = {
      {GamePlaySceneDressUp::kGirlDress,
       {"DressDownBone", "DressDown2"},
       "GrilDressUp/Dress4/1.png"},
      {GamePlaySceneDressUp::kNecklace, {"DressUpperBone", "Neckle"}, "DressUp/AppledItem2/4.png"},
      {GamePlaySceneDressUp::kGirlShoes,
       {"LegLeftBone1", "LegLeftBone2", "legLeftShoes"},
       "DressUp/AppledItem3/4.png"},
      {GamePlaySceneDressUp::kGirlShoes,
       {"LegRightBone1", "LegRightBone2", "legRightShoes"},
       "GrilDressUp/ShoesRight/4.png"},
  };
  int played = 0;
  for (const Case& c : girlCases) {
    chooseAndLand(c.category, 4);
    EXPECT_EQ(level_->grid().currentPage(), 1);
    EXPECT_EQ(worn(part(girl(), c.part)), c.picture);
    // The requests are not cleared between the cases, so the count has to grow by exactly one each
    // time. Item 4 plays number 3.
    EXPECT_EQ(timesPlayed("sounds/DressUp/3.mp3"), ++played);
  }

  bringBoy();
  chooseAndLand(GamePlaySceneDressUp::kBoyShoes, 4);
  EXPECT_EQ(worn(part(boy(), {"LegRightBone1", "LegRightBone2", "RightShoes"})),
            "BoyDressUp/ShoesRight/4.png");
  chooseAndLand(GamePlaySceneDressUp::kGlasses, 4);
  EXPECT_EQ(worn(part(boy(), {"FaceBone", "Glasses"})), "DressUp/AppledItem5/4.png");
}

TEST_F(DressUpTest, AChoiceMadeWhileAnotherFliesDressesEachWithItsOwnPictures) {
  tabsReady();
  choose(GamePlaySceneDressUp::kGirlDress, 2);
  choose(GamePlaySceneDressUp::kGirlShoes, 5);  // the dress is still on its way
  // Counted from the second choice, so both flights are over by then. The dress lands after the
  // shoes were chosen, and would take the wrong number if it read the latest choice on landing.
  director_.seconds(kFlightSeconds);
  EXPECT_EQ(worn(part(girl(), {"DressDownBone", "DressDown2"})), "GrilDressUp/Dress2/1.png");
  EXPECT_EQ(worn(part(girl(), {"DressUpperBone", "DressUpper2"})), "GrilDressUp/Dress2/2.png");
  EXPECT_EQ(worn(part(girl(), {"LegRightBone1", "LegRightBone2", "legRightShoes"})),
            "GrilDressUp/ShoesRight/5.png");
}

// Each breath swells the body from the feet; the boy's cycle is 6.8 s, the girl's 7.5 s.
TEST_F(DressUpTest, BothCharactersBreatheOnTheirOwnCycles) {
  // The breath is read from the vertical scale of BodyCenter, which is 1 at rest.
  const auto swell = [](bw::Node* character) {
    return character->getChildByName("Main")->getChildByName("BodyCenter")->getScaleY();
  };
  const auto raisedArm = [](bw::Node* character) {
    return character->getChildByName("Main")
        ->getChildByName("BodyCenter")
        ->getChildByName("RightArmBone1")
        ->getRotation();
  };
  director_.seconds(0.3);
  EXPECT_FLOAT_EQ(swell(girl()), 1.0f);
  director_.seconds(1.0);  // 0.8 s into the first breath
  EXPECT_GT(swell(girl()), 1.015f);
  EXPECT_GT(swell(boy()), 1.015f);
  director_.seconds(2.2);  // 1 s into the wave
  EXPECT_GT(raisedArm(girl()), 90.0f);
  EXPECT_GT(raisedArm(boy()), 90.0f);

  // The first breath starts at 0.5 s, so the boy's second starts at 0.5 + 6.8 = 7.3 s and the
  // girl's at 0.5 + 7.5 = 8.0 s. At 8.13 s he is 0.83 s into his and she only 0.13 s into hers;
  // 0.7 s later she has got as far as he had.
  director_.seconds(8.13 - director_.director().getGameTime());  // the boy's second breath
  EXPECT_GT(swell(boy()), 1.015f);
  EXPECT_LT(swell(girl()), 1.005f);
  director_.seconds(0.7);  // and the girl's
  EXPECT_GT(swell(girl()), 1.015f);
}

}  // namespace

// Where a node's anchor is on the screen.
bw::Vec2 onScreen(bw::Node* node) {
  // A node's position is given in its parent's space, so it is the parent that converts it. The
  // node must still have a parent when this is called.
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

TEST_F(DressUpTest, UnderTheBannersSqueezeTheGlassesFlyOntoTheBoysEyes) {
  tabsReady();
  bringBoy();
  // The banner has come: the level is squeezed below it as the end of the loading screen does.
  bw::Settings& settings = bw::Settings::instance();
  settings.setBool("scaleY", true);
  settings.setInt("adData", 88);
  level_->setSceneScale(level_);
  // Without a real squeeze the flight would end in the right place even if the scale were ignored,
  // so the test stops here if there is none.
  ASSERT_LT(level_->getScaleY(), 0.9f);

  choose(GamePlaySceneDressUp::kGlasses, 2);
  bw::Sprite* copy = nullptr;
  // The flying copy is a direct child of the level and is told apart from its other sprites by its
  // picture.
  for (bw::Node* child : level_->getChildren()) {
    auto* sprite = dynamic_cast<bw::Sprite*>(child);
    if (sprite && sprite->getImageName() == "DressUp/AppledItem5/2.png") copy = sprite;
  }
  ASSERT_NE(copy, nullptr);
  copy->retain();  // to follow it until the landing removes it
  bw::Vec2 lastSeen;
  // The place is noted before each frame, so lastSeen holds the last one the copy had while still
  // in the level. The limit of 40 frames keeps the loop from running on if the copy does not land.
  for (int frame = 0; frame < 40 && copy->getParent(); ++frame) {
    lastSeen = onScreen(copy);
    director_.frames(1);
  }
  const bool landed = copy->getParent() == nullptr;
  // Released before the assert, which leaves the test when it fails and would skip the release.
  copy->release();
  ASSERT_TRUE(landed);
  bw::Sprite* glasses = part(boy(), {"FaceBone", "Glasses"});
  EXPECT_EQ(worn(glasses), "DressUp/AppledItem5/2.png");
  // Where the copy was last seen is where the glasses show: nothing jumps.
  EXPECT_TRUE(levels_test::near(lastSeen, onScreen(glasses), 1.0f));
}
