#include <gtest/gtest.h>

#include <string>

#include "LevelTestSupport.h"
#include "levels/GamePlaySceneHairStyling.h"
#include "scene/Sprite.h"

namespace {

using levels_test::screenCentre;
using levels_test::timesPlayed;

constexpr double kIntroSeconds = 7;

class HairStylingTest : public levels_test::LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    level_ = run<GamePlaySceneHairStyling>(GamePlaySceneHairStyling::createScene());
    ASSERT_NE(level_, nullptr);
    director_.seconds(kIntroSeconds + 0.1);
  }

  bw::Node* node(const std::string& name) { return level_->findDescendantByName(name); }
  std::string image(const std::string& name) {
    auto* sprite = dynamic_cast<bw::Sprite*>(node(name));
    return sprite ? sprite->getImageName() : "";
  }
  int opacity(const std::string& name) { return node(name)->getOpacity(); }
  bool heard(const char* file) { return timesPlayed(file) > 0; }
  bw::Vec2 hair() { return screenCentre(node("Dummy")); }
  void tap(const std::string& name) { director_.tap(screenCentre(node(name))); }

  void grabAndRub(const std::string& name, int moves) {
    director_.touchDown(0, screenCentre(node(name)));
    rub(moves);
  }
  void rub(int moves) { levels_test::strokeAcross(director_, hair(), moves); }
  void letGo() {
    director_.touchUp(0, hair());
    director_.seconds(1.5);
  }

  void shampoo() {
    tap("item1");
    director_.seconds(5.6);
  }
  void massage() {
    grabAndRub("HandMask", 241);
    letGo();
  }
  void shower() {
    tap("item2");
    director_.seconds(4.6);
  }
  void towel() {
    grabAndRub("item3", 236);
    letGo();
  }
  void dry() {
    tap("item4");
    director_.seconds(9.3);
  }
  void wash() {
    shampoo();
    massage();
    shower();
    towel();
    dry();
  }

  // The grid's item of the current category on the current page at the slot.
  void tapSlot(int slot) {
    const ItemGrid& grid = level_->itemGrid();
    bw::Sprite* item = grid.item(grid.currentCategory(), grid.currentPage(), slot);
    director_.tap(screenCentre(item));
    director_.seconds(1);
  }

  GamePlaySceneHairStyling* level_ = nullptr;
};

TEST_F(HairStylingTest, EachWashStepAnswersOnlyInItsTurn) {
  // Everything but the shampoo, before it.
  tap("item2");
  tap("item4");
  tap("HandMask");
  grabAndRub("item3", 30);
  letGo();
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 0);
  EXPECT_EQ(level_->towelCount(), 0);
  EXPECT_FALSE(node("HandMask")->isVisible());

  shampoo();
  EXPECT_TRUE(heard("sounds/shampooend.mp3"));
  EXPECT_TRUE(node("HandMask")->isVisible());
  tap("item2");  // the shower waits for the massage
  EXPECT_FALSE(heard("sounds/showerworking3.mp3"));
  massage();
  EXPECT_EQ(opacity("HairStylingItem1"), 255);
  EXPECT_FALSE(node("HandMask")->isVisible());

  tap("item4");  // the dryer waits for the towel
  EXPECT_FALSE(heard("sounds/steamerrun.mp3"));
  shower();
  EXPECT_EQ(opacity("HairStylingItem1"), 0);
  EXPECT_EQ(opacity("HairStylingItem2"), 255);
  towel();
  EXPECT_EQ(opacity("HairStylingItem2"), 0);
  EXPECT_TRUE(heard("sounds/when-towel-done.mp3"));

  tap("StyleBtn");  // the styles wait for the dryer
  EXPECT_FALSE(node("StyleGrid")->isVisible());
  dry();
  EXPECT_TRUE(heard("sounds/dryer-working-done.mp3"));
  tap("StyleBtn");
  EXPECT_TRUE(node("StyleGrid")->isVisible());
}

TEST_F(HairStylingTest, TheMassagingHandLetGoFliesBackToWhereItWasTaken) {
  shampoo();
  bw::Node* hand = node("HandMask");
  const bw::Vec2 takenAt = hand->getPosition();
  director_.touchDown(0, screenCentre(hand));
  rub(10);
  const bw::Vec2 letGoAt = hand->getPosition();
  director_.touchUp(0, hair());
  // Two thirds of the way (the flight takes 0.3 s): between where it was let go and where it
  // was taken, not on the way to the screen's corner.
  director_.seconds(0.2);
  const bw::Vec2 twoThirds = letGoAt + (takenAt - letGoAt) * (2.0f / 3.0f);
  EXPECT_TRUE(levels_test::near(hand->getPosition(), twoThirds, 3.0f));
  // Back, swaying again as before it was taken.
  director_.seconds(0.2);
  EXPECT_TRUE(levels_test::near(hand->getPosition(), takenAt, 20.0f));
  EXPECT_EQ(level_->massageCount(), 10);  // and the strokes so far are kept
}

TEST_F(HairStylingTest, RubsCountOnlyMovesOverTheHairAndEndAtTheirThresholds) {
  shampoo();
  director_.touchDown(0, screenCentre(node("HandMask")));
  const bw::Vec2 away{hair().x + 380, hair().y - 250};
  levels_test::strokeAcross(director_, away, 20);
  EXPECT_EQ(level_->massageCount(), 0);
  rub(240);
  EXPECT_EQ(opacity("HairStylingItem1"), 240);
  EXPECT_EQ(timesPlayed("sounds/maksrub.mp3"), 6);
  rub(1);
  EXPECT_EQ(opacity("HairStylingItem1"), 255);
  EXPECT_EQ(level_->massageCount(), 0);
  letGo();

  shower();
  grabAndRub("item3", 100);
  director_.touchUp(0, hair());  // let go halfway: the towel flies home and keeps its count
  director_.seconds(0.4);
  EXPECT_EQ(node("item3")->getPosition(), bw::Vec2(557.3f, 138.31f));
  EXPECT_EQ(level_->towelCount(), 100);
  grabAndRub("item3", 135);
  EXPECT_EQ(opacity("HairStylingItem2"), 20);
  rub(1);
  EXPECT_EQ(opacity("HairStylingItem2"), 0);
  EXPECT_EQ(level_->towelCount(), 0);
}

TEST_F(HairStylingTest, TheCategoryButtonsAnswerFromTheirSteps) {
  wash();
  tap("btn1");  // not before the style button
  EXPECT_FALSE(level_->itemGrid().isOpen());
  tap("btn2");
  EXPECT_TRUE(level_->itemGrid().isOpen());
  EXPECT_EQ(level_->itemGrid().currentCategory(), 1);
  tap("StyleBtn");  // closes the open grid
  EXPECT_FALSE(level_->itemGrid().isOpen() && node("grid")->isVisible());
  EXPECT_FALSE(node("grid")->isVisible());
  tap("btn1");
  EXPECT_EQ(level_->itemGrid().currentCategory(), 0);
  EXPECT_TRUE(node("grid")->isVisible());
}

TEST_F(HairStylingTest, TheStyleDecidesTheColourOfTheHairdos) {
  wash();
  struct Case {
    int style;
    int slot;
    const char* picked;
    const char* landed;
  };
  for (const Case& c :
       {Case{2, 1, "HairStyling/HairStyleColour1/1.png", "HairStyling/HairStyleColour1/2.png"},
        Case{3, 2, "HairStyling/HairStyleColour2/2.png", "HairStyling/HairStyleColour2/3.png"},
        Case{1, 0, "HairStyling/HairStyleColour0/3.png", "HairStyling/HairStyleColour0/1.png"}}) {
    tap("StyleBtn");
    tap("Style" + std::to_string(c.style));
    EXPECT_EQ(level_->colourNumber(), c.style - 1);
    EXPECT_EQ(image("HairDressItem1"), c.picked) << c.style;  // the cut she wears, recoloured
    EXPECT_TRUE(node("HairDressItem1")->isVisible());
    EXPECT_FALSE(node("HairFull")->isVisible());
    EXPECT_FALSE(node("Hairlut1")->isVisible());
    EXPECT_FALSE(node("StyleGrid")->isVisible());

    tap("btn1");
    // The thumbnails show the hairdos in the colour picked.
    EXPECT_EQ(level_->itemGrid().item(0, 0, c.slot)->getImageName(),
              "HairStyling/HairStyleColour" + std::to_string(c.style - 1) + "/Small/" +
                  std::to_string(c.slot + 1) + ".png");
    tapSlot(c.slot);
    EXPECT_EQ(image("HairDressItem1"), c.landed) << c.style;
  }
  EXPECT_EQ(timesPlayed("sounds/hair-style-change.mp3"), 3);
  EXPECT_EQ(timesPlayed("sounds/hair-decoration1.mp3"), 3);
}

TEST_F(HairStylingTest, ADecorationDressesTheSecondTarget) {
  wash();
  tap("btn2");
  director_.tap(screenCentre(node("girdbtn1")));  // the next page
  tapSlot(2);
  EXPECT_EQ(image("HairDressItem2"), "HairStyling/HairStyleColour3/6.png");
  EXPECT_TRUE(node("HairDressItem2")->isVisible());
  EXPECT_TRUE(node("HairFull")->isVisible());  // a decoration leaves her own hair on
  EXPECT_TRUE(heard("sounds/hair-decoration2.mp3"));
  EXPECT_TRUE(heard("decoration-apply.mp3"));
}

}  // namespace
