/*
 * Plays the classroom level through its stages by touch: the books, the spray cans, the sums
 * painted with a brush, the folded plane and the three fruits. The level opens one stage after
 * another, so the reach helpers call each other and each ends with a wait that lets the next
 * target become ready. Painting is counted in moves: a mark fades one step for each move over its
 * target, and the helpers depend on that exact count. The tests read the result from sounds,
 * opacities, node positions and rubCount.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "levels/GamePlaySceneCarWashing.h"
#include "levels/GamePlaySceneClassRoom.h"
#include "levels/Rub.h"
#include "services/LevelUp.h"

namespace {

using levels_test::screenCentre;
using levels_test::timesPlayed;

// Adds up to 16 s, when book1 becomes the first target to answer.
constexpr double kIntroSeconds = 5 + 1 + 9 + 1;
// The fading mark goes from 255 down to 20 one step a counted move; the next move completes.
constexpr int kMovesToFinish = 255 - Rub::kGoneBelow + 2;
// Compared exactly, not with near, so the flight home has to end on this very position.
const bw::Vec2 kBrushHome{283.92f, 425.0f};

class ClassRoomTest : public levels_test::LevelStage {
 protected:
  void SetUp() override {
    LevelStage::SetUp();
    level_ = run<GamePlaySceneClassRoom>(GamePlaySceneClassRoom::createScene());
    ASSERT_NE(level_, nullptr);
  }

  bw::Node* node(const std::string& name) { return level_->findDescendantByName(name); }
  bool heard(const char* file) { return timesPlayed(file) > 0; }
  void tapNode(const std::string& name) { director_.tap(screenCentre(node(name))); }

  // The waits differ by step: 3.1 s after the book, 4.6 s between cans and 7.1 s after the fourth,
  // when book2 has to be ready. Shorter waits would make the next tap fall on a target that does
  // not answer yet.
  void sprayTheRainbow() {
    director_.seconds(kIntroSeconds + 0.1);
    tapNode("book1");
    director_.seconds(3.1);
    for (int can = 1; can <= 4; ++can) {
      tapNode("SPrayItem" + std::to_string(can));
      director_.seconds(can < 4 ? 4.6 : 7.1);
    }
  }

  void reachTheSums() {
    sprayTheRainbow();
    tapNode("book2");
    director_.seconds(4.1);
  }

  // Picks the brush up and brings it over the target: one move, which already counts.
  void grab(const char* brush, const char* target) {
    // The touch starts where the brush is now, and the frames in between let the level take the
    // pick-up and the move separately.
    director_.touchDown(0, screenCentre(node(brush)));
    director_.frames(1);
    director_.touchMove(0, screenCentre(node(target)));
    director_.frames(1);
  }

  // Strokes back and forth over the target, one move a frame.
  void rub(const char* target, int moves) {
    const bw::Vec2 centre = screenCentre(node(target));
    for (int i = 0; i < moves; ++i) {
      // Swings 6 to either side of the centre, so each move changes the finger's position and
      // stays over the target. The centre is read once, before the strokes begin.
      director_.touchMove(0, {centre.x + (i % 2 ? 6.0f : -6.0f), centre.y});
      director_.frames(1);
    }
  }

  // The pick-up counts as one move, so kMovesToFinish - 1 strokes complete the target exactly. The
  // level has already taken the brush out of the hand by then, and the lift only ends the touch.
  void paint(const char* brush, const char* target) {
    grab(brush, target);
    rub(target, kMovesToFinish - 1);
    director_.touchUp(0, screenCentre(node(target)));
  }

  // The two sums are painted one after the other with the same brush. The 1.4 s wait covers its
  // flight home and the opening of the second sum; the longer one at the end leads on to the
  // paper.
  void reachThePlane() {
    reachTheSums();
    paint("PaintBrush", "PaintCount1");
    director_.seconds(1.4);
    paint("PaintBrush", "PaintCount3");
    director_.seconds(2.9);
  }

  // Each fold needs its own tap and 0.6 s to finish. The second throw is tapped only after 4.1 s
  // because taps during the flight are ignored, and the last wait brings up the fruits.
  void foldAndThrowTwice() {
    for (int step = 0; step < GamePlaySceneClassRoom::kFoldCount; ++step) {
      tapNode("Paper");
      director_.seconds(0.6);
    }
    director_.seconds(2.5);
    tapNode("SPrayItem5");
    director_.seconds(4.1);
    tapNode("SPrayItem5");
    director_.seconds(6.1);
  }

  GamePlaySceneClassRoom* level_ = nullptr;
};

TEST_F(ClassRoomTest, TargetsTouchedBeforeTheirStepDoNothingAndAreSilent) {
  const char* const targets[] = {"book1", "book2",      "SPrayItem1", "SPrayItem4", "SPrayItem5",
                                 "Paper", "PaintBrush", "Brush1",     "Brush3"};
  // During the intro nothing is ready; once the first book is, it is the only target.
  for (double at : {2.0, kIntroSeconds - 0.2, kIntroSeconds + 0.1}) {
    // Moves on to an absolute game time. The taps below use up frames of their own, so fixed waits
    // would drift. The three moments are 2 s, 15.8 s and 16.1 s.
    director_.seconds(at - director_.director().getGameTime());
    for (const char* target : targets) {
      // At 16.1 s book1 is ready and would rightly answer, so it is left out here and tapped on
      // its own after the loop.
      if (at > kIntroSeconds && std::string(target) == "book1") continue;
      const bw::Vec2 before = node(target)->getPosition();
      tapNode(target);
      director_.frames(2);
      EXPECT_EQ(node(target)->getPosition(), before) << target << " at " << at;
      EXPECT_FALSE(heard("sounds/selection.mp3")) << target << " at " << at;
    }
  }
  EXPECT_TRUE(node("HandPointer")->isVisible());
  tapNode("book1");
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 1);
  EXPECT_FALSE(node("HandPointer")->isVisible());
  tapNode("book1");  // opened once
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 1);
}

TEST_F(ClassRoomTest, TheCansSprayInTurn) {
  director_.seconds(kIntroSeconds + 0.1);
  tapNode("book1");
  director_.seconds(3.1);
  tapNode("SPrayItem2");  // not its turn
  director_.frames(2);
  // The single selection sound is still the book's; the can tapped out of turn added none.
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 1);
  tapNode("SPrayItem1");
  director_.seconds(0.6);
  EXPECT_TRUE(heard("sounds/spray-sound.mp3"));
  director_.seconds(3);
  EXPECT_TRUE(heard("sounds/when-spray-colours1.mp3"));
  EXPECT_EQ(timesPlayed("sounds/selection.mp3"), 2);
}

TEST_F(ClassRoomTest, ABrushLetGoHalfWayFliesHomeAndTheNextDragGoesOn) {
  reachTheSums();
  bw::Node* question = node("PaintCount1");
  bw::Node* answer = node("PaintCount2");
  bw::Node* brush = node("PaintBrush");
  grab("PaintBrush", "PaintCount1");
  EXPECT_FLOAT_EQ(brush->getRotation(), 91.42f);
  EXPECT_TRUE(node("PaintBrush")->getChildByName("Paint")->isVisible());
  rub("PaintCount1", 99);
  // One move from the pick-up and 99 strokes make 100. The question fades to 255 - 100 = 155 while
  // the answer rises to 100, and the rub sound, once every 40 moves, has come at 40 and 80.
  EXPECT_EQ(level_->rubCount(GamePlaySceneClassRoom::kSum1), 100);
  EXPECT_EQ(question->getOpacity(), 155);
  EXPECT_EQ(answer->getOpacity(), 100);
  EXPECT_EQ(timesPlayed("sounds/PencilSounds.mp3"), 2);

  director_.touchUp(0, screenCentre(question));
  EXPECT_FLOAT_EQ(brush->getRotation(), 0);
  EXPECT_FALSE(node("PaintBrush")->getChildByName("Paint")->isVisible());
  director_.seconds(0.35);
  EXPECT_EQ(brush->getPosition(), kBrushHome);
  EXPECT_EQ(question->getOpacity(), 155);  // what was painted stays
  EXPECT_FALSE(heard("sounds/mathmatics2.mp3"));

  // The second drag goes on from 100; the rub sound keeps its count across the drags.
  grab("PaintBrush", "PaintCount1");
  EXPECT_EQ(level_->rubCount(GamePlaySceneClassRoom::kSum1), 101);
  rub("PaintCount1", 19);
  EXPECT_EQ(timesPlayed("sounds/PencilSounds.mp3"), 3);  // the 120th counted move
  // The count stands at 120 here, so these strokes end one short of finishing: 120 + 236 - 121 =
  // 235.
  rub("PaintCount1", kMovesToFinish - 121);
  EXPECT_EQ(level_->rubCount(GamePlaySceneClassRoom::kSum1), kMovesToFinish - 1);
  EXPECT_EQ(question->getOpacity(), 20);
  EXPECT_FALSE(heard("sounds/mathmatics2.mp3"));

  const int rubSounds = timesPlayed("sounds/PencilSounds.mp3");
  rub("PaintCount1", 1);  // the move that completes the answer
  EXPECT_EQ(timesPlayed("sounds/mathmatics2.mp3"), 1);
  // The completing move plays the answer's sound instead of counting as a rub, and the count goes
  // back to 0.
  EXPECT_EQ(timesPlayed("sounds/PencilSounds.mp3"), rubSounds);
  EXPECT_EQ(level_->rubCount(GamePlaySceneClassRoom::kSum1), 0);
  EXPECT_EQ(question->getOpacity(), 0);
  EXPECT_EQ(answer->getOpacity(), 255);
  EXPECT_TRUE(levels_test::near(node("HandPointer")->getPosition(), {121.34f, 448.13f}));
  // Completing the sum ends the drag by itself. These strokes belong to the same touch, and the
  // count has to stay at 0.
  rub("PaintCount1", 5);  // the brush is no longer held
  EXPECT_EQ(level_->rubCount(GamePlaySceneClassRoom::kSum1), 0);
  director_.touchUp(0, screenCentre(question));
  director_.seconds(0.35);
  EXPECT_EQ(brush->getPosition(), kBrushHome);
}

TEST_F(ClassRoomTest, MovesOffTheTargetDoNotCountAndHideThePaint) {
  reachTheSums();
  grab("PaintBrush", "PaintCount1");
  bw::Node* paint = node("PaintBrush")->getChildByName("Paint");
  EXPECT_EQ(level_->rubCount(GamePlaySceneClassRoom::kSum1), 1);
  const bw::Vec2 away{700, 300};
  // Fifty moves are more than the 40 that bring a rub sound, so the silence checked below shows
  // that none of them counted. The last one has an odd index and leaves the brush at away.x + 6.
  for (int i = 0; i < 50; ++i) {
    director_.touchMove(0, {away.x + (i % 2 ? 6.0f : -6.0f), away.y});
    director_.frames(1);
  }
  EXPECT_EQ(level_->rubCount(GamePlaySceneClassRoom::kSum1), 1);
  EXPECT_FALSE(paint->isVisible());
  EXPECT_EQ(node("PaintCount1")->getOpacity(), 254);
  EXPECT_TRUE(levels_test::near(node("PaintBrush")->getPosition(), {away.x + 6, away.y}));
  EXPECT_FALSE(heard("sounds/PencilSounds.mp3"));

  // Coming back over the target goes on from the one move counted before: 2, not 1.
  rub("PaintCount1", 1);
  EXPECT_EQ(level_->rubCount(GamePlaySceneClassRoom::kSum1), 2);
  EXPECT_TRUE(paint->isVisible());
  director_.touchUp(0, away);
}

TEST_F(ClassRoomTest, OnlyTheBoysEyesFollowAndBothComeBack) {
  director_.seconds(3.5);  // past the level's first seconds, when touches may be held back
  bw::Node* boyEye =
      levels_test::nodeAt(level_, {"Char1", "Main", "BodyCenter", "FaceBone", "lenBone", "len"});
  bw::Node* girlEye = levels_test::nodeAt(level_, {"Char2", "Main", "FaceBone", "lenBone", "len"});
  const bw::Vec2 boyRest = boyEye->getPosition();
  const bw::Vec2 girlRest = girlEye->getPosition();
  director_.touchDown(0, {100, 600});
  // Her eye off its rest, as it would be had anything turned it: the finger does not move it,
  // the lift puts it back.
  const bw::Vec2 girlAside = girlRest + bw::Vec2{2, -1};
  // Set while the finger is down. Had her eye stayed at rest, the test could not tell a lift that
  // puts it back from one that ignores it.
  girlEye->setPosition(girlAside);
  director_.touchMove(0, {50, 620});
  EXPECT_NE(boyEye->getPosition(), boyRest);
  EXPECT_EQ(girlEye->getPosition(), girlAside);
  director_.touchUp(0, {50, 620});
  EXPECT_EQ(boyEye->getPosition(), boyRest);
  EXPECT_EQ(girlEye->getPosition(), girlRest);
}

TEST_F(ClassRoomTest, ThePlaneIsThrownTwiceAndNoMore) {
  reachThePlane();
  for (int step = 0; step < GamePlaySceneClassRoom::kFoldCount; ++step) {
    tapNode("Paper");
    director_.seconds(0.6);
  }
  // The folds share their taps between two page sounds, three of each.
  EXPECT_EQ(timesPlayed("sounds/plane-pages-turn1.mp3"), 3);
  EXPECT_EQ(timesPlayed("sounds/plane-pages-turn2.mp3"), 3);
  director_.seconds(2.5);
  tapNode("SPrayItem5");
  EXPECT_EQ(timesPlayed("sounds/plane-going.mp3"), 1);
  tapNode("SPrayItem5");  // while it flies: nothing
  director_.seconds(4.1);
  EXPECT_EQ(timesPlayed("sounds/plane-going.mp3"), 1);
  tapNode("SPrayItem5");
  EXPECT_EQ(timesPlayed("sounds/plane-going.mp3"), 2);
  director_.seconds(6.1);
  EXPECT_TRUE(heard("sounds/colour-start.mp3"));
  // The second throw has ended and the fruits have begun, so the plane must not start a third
  // time.
  tapNode("SPrayItem5");
  director_.frames(2);
  EXPECT_EQ(timesPlayed("sounds/plane-going.mp3"), 2);
}

TEST_F(ClassRoomTest, TheThreeFruitsEndWithTheStarBurstAndTheBoardOfLevelSeven) {
  reachThePlane();
  foldAndThrowTwice();
  const char* const doneSounds[] = {"sounds/colour-in-banana.mp3", "sounds/colour-in-apple.mp3",
                                    "sounds/colour-in-mango.mp3"};
  for (int fruit = 1; fruit <= 3; ++fruit) {
    const std::string brush = "Brush" + std::to_string(fruit);
    const std::string target = "DumFruit" + std::to_string(fruit);
    paint(brush.c_str(), target.c_str());
    EXPECT_TRUE(heard(doneSounds[fruit - 1])) << fruit;
    // The picture that fills in has an even number, twice the fruit's: FruitShadow2, 4 and 6 for
    // fruits 1, 2 and 3.
    EXPECT_EQ(node("FruitShadow" + std::to_string(2 * fruit))->getOpacity(), 255) << fruit;
    director_.seconds(fruit < 3 ? 2.4 : 2.9);
  }
  ASSERT_EQ(levels_test::childrenOf<LevelUp>(level_).size(), 1u);  // the star burst
  director_.seconds(5);
  const std::vector<LevelUp*> overlays = levels_test::childrenOf<LevelUp>(level_);
  // The star burst is still a child of the level, so the board is the second overlay, and its next
  // button leads to the car washing.
  ASSERT_EQ(overlays.size(), 2u);
  EXPECT_EQ(overlays[1]->getLevelNumber(), 7);
  director_.tap(screenCentre(overlays[1]->getNextButton()));
  director_.seconds(1);
  EXPECT_TRUE(levels_test::isRunning<GamePlaySceneCarWashing>());
}

}  // namespace
