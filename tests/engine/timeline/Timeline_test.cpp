#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/HeadlessDirector.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace bw {
namespace {

// "fx_poses.csb": one sprite "Hero" keyed on every property; "Move" is frames 0-10, "Loop"
// 10-20, "Tail" 30-40. At 30 game frames a second each frame advances the timeline by two.
class TimelineTest : public testing::Test {
 protected:
  void SetUp() override {
    test::useSceneFixtures();
    scene = Scene::create();
    headless.director().runWithScene(scene);
    stage = SceneFile::createNode("fx_poses.csb");
    ASSERT_NE(stage, nullptr);
    scene->addChild(stage);
    hero = dynamic_cast<Sprite*>(stage->getChildByName("Hero"));
    ASSERT_NE(hero, nullptr);
    timeline = SceneFile::createTimeline("fx_poses.csb");
    ASSERT_NE(timeline, nullptr);
    stage->runAction(timeline);
  }

  static std::string pictureOf(const Sprite* sprite) {
    return sprite->getTexture() ? sprite->getTexture()->getPath() : std::string();
  }

  test::HeadlessDirector headless;
  Scene* scene = nullptr;
  Node* stage = nullptr;
  Sprite* hero = nullptr;
  Timeline* timeline = nullptr;
};

TEST_F(TimelineTest, GotoFrameAndPauseShowsThePoseOfEveryTrack) {
  timeline->gotoFrameAndPause(5);
  EXPECT_EQ(timeline->getCurrentFrame(), 5);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(hero->getPosition(), Vec2(50, 25));
  EXPECT_FLOAT_EQ(hero->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(hero->getScaleY(), 2.0f);
  EXPECT_FLOAT_EQ(hero->getRotation(), 45);
  EXPECT_EQ(hero->getOpacity(), 155);
  EXPECT_TRUE(hero->isVisible());
  EXPECT_EQ(hero->getColor(), (Color3B{128, 192, 255}));
  EXPECT_NE(pictureOf(hero).find("fx_red.png"), std::string::npos);

  // Discrete tracks hold a key's value until the next key.
  timeline->gotoFrameAndPause(8);
  EXPECT_FALSE(hero->isVisible());
  EXPECT_NE(pictureOf(hero).find("fx_green.png"), std::string::npos);
  EXPECT_EQ(hero->getPosition(), Vec2(80, 40));

  // Paused means paused.
  headless.frames(5);
  EXPECT_EQ(timeline->getCurrentFrame(), 8);
  EXPECT_EQ(hero->getPosition(), Vec2(80, 40));

  // Back to an earlier frame puts the earlier values back.
  timeline->gotoFrameAndPause(0);
  EXPECT_TRUE(hero->isVisible());
  EXPECT_NE(pictureOf(hero).find("fx_red.png"), std::string::npos);
  EXPECT_EQ(hero->getPosition(), Vec2(0, 0));
}

TEST_F(TimelineTest, PlayedOnceItStopsOnItsLastFrame) {
  int lastFrames = 0;
  timeline->setLastFrameCallback([&] { ++lastFrames; });
  ASSERT_TRUE(timeline->play("Move", false));
  EXPECT_EQ(timeline->currentAnimation(), "Move");
  EXPECT_TRUE(timeline->isPlaying());
  headless.frames(3);
  EXPECT_EQ(timeline->getCurrentFrame(), 6);
  EXPECT_EQ(hero->getPosition(), Vec2(60, 30));
  EXPECT_EQ(lastFrames, 0);

  headless.frames(10);
  EXPECT_EQ(timeline->getCurrentFrame(), 10);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(hero->getPosition(), Vec2(100, 50));
  EXPECT_EQ(hero->getOpacity(), 55);
  EXPECT_EQ(lastFrames, 1);
  // Never done by itself: it stays on its node for the next play.
  EXPECT_EQ(stage->getNumberOfRunningActions(), 1u);
  timeline->resume();
  EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, LoopingWrapsToTheFirstFrame) {
  int laps = 0;
  timeline->setLastFrameCallback([&] { ++laps; });
  ASSERT_TRUE(timeline->play("Loop", true));
  EXPECT_EQ(timeline->getCurrentFrame(), 10);
  EXPECT_EQ(hero->getPosition(), Vec2(100, 50));
  headless.frames(5);
  EXPECT_EQ(timeline->getCurrentFrame(), 20);
  EXPECT_EQ(laps, 0);
  headless.frames(1);  // 22 is 2 past the end: frame 12 of the next lap
  EXPECT_EQ(timeline->getCurrentFrame(), 12);
  EXPECT_EQ(hero->getPosition(), Vec2(80, 40));
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_EQ(laps, 1);
  headless.frames(50);
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_EQ(laps, 11);
  EXPECT_GE(timeline->getCurrentFrame(), 10);
  EXPECT_LE(timeline->getCurrentFrame(), 20);
}

TEST_F(TimelineTest, StopAndPauseHoldTheCurrentFrame) {
  timeline->play("Move", false);
  headless.frames(2);
  timeline->stop();
  EXPECT_FALSE(timeline->isPlaying());
  headless.frames(5);
  EXPECT_EQ(timeline->getCurrentFrame(), 4);
  EXPECT_EQ(hero->getPosition(), Vec2(40, 20));
  timeline->resume();  // nothing to go on with after a stop
  headless.frames(2);
  EXPECT_EQ(timeline->getCurrentFrame(), 4);

  timeline->play("Move", false);
  headless.frames(1);
  timeline->pause();
  headless.frames(3);
  EXPECT_EQ(timeline->getCurrentFrame(), 2);
  timeline->resume();
  headless.frames(1);
  EXPECT_EQ(timeline->getCurrentFrame(), 4);
  EXPECT_EQ(hero->getPosition(), Vec2(40, 20));
}

TEST_F(TimelineTest, GotoFrameAndPlayRunsToTheEndOfTheTimeline) {
  timeline->gotoFrameAndPlay(15, false);
  EXPECT_EQ(hero->getPosition(), Vec2(50, 25));
  headless.frames(20);
  EXPECT_EQ(timeline->getCurrentFrame(), 40);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(timeline->currentAnimation(), "");
}

TEST_F(TimelineTest, AControlCalledBeforeItRunsTakesEffectWhenItStarts) {
  stage->stopAllActions();
  Timeline* early = SceneFile::createTimeline("fx_poses.csb");
  ASSERT_NE(early, nullptr);
  early->gotoFrameAndPause(10);
  EXPECT_EQ(hero->getPosition(), Vec2(0, 0));
  stage->runAction(early);
  EXPECT_EQ(hero->getPosition(), Vec2(100, 50));
  EXPECT_EQ(early->getCurrentFrame(), 10);
}

TEST_F(TimelineTest, UnknownAnimationIsLoggedAndChangesNothing) {
  timeline->play("Move", false);
  headless.frames(2);
  test::CapturedLog log;
  EXPECT_FALSE(timeline->play("Jump", true));
  EXPECT_TRUE(log.has("no animation \"Jump\""));
  EXPECT_TRUE(log.has("fx_poses.csb"));
  EXPECT_EQ(timeline->currentAnimation(), "Move");
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_EQ(timeline->getCurrentFrame(), 4);
  EXPECT_TRUE(timeline->hasAnimation("Tail"));
  EXPECT_FALSE(timeline->hasAnimation("Jump"));
  EXPECT_EQ(timeline->animationNames(), (std::vector<std::string>{"Move", "Loop", "Tail"}));
}

TEST_F(TimelineTest, HeldValuesAreAppliedOnceSoTheGameMayMoveTheNode) {
  // "Tail" lies after every key: the tracks hold their last values, set when it starts.
  timeline->play("Tail", false);
  EXPECT_EQ(hero->getPosition(), Vec2(0, 0));
  hero->setPosition(5, 5);
  headless.frames(3);
  EXPECT_EQ(hero->getPosition(), Vec2(5, 5));
  // A pose asked for is applied in full.
  timeline->gotoFrameAndPause(34);
  EXPECT_EQ(hero->getPosition(), Vec2(0, 0));
}

TEST_F(TimelineTest, WaitsWhileItsNodeIsPaused) {
  stage->pause();
  timeline->play("Move", false);
  headless.frames(3);
  EXPECT_EQ(timeline->getCurrentFrame(), 0);
  stage->resume();
  headless.frames(3);
  EXPECT_EQ(timeline->getCurrentFrame(), 6);
}

TEST_F(TimelineTest, KeepsGoingWhenATrackedNodeIsRemoved) {
  timeline->play("Move", false);
  RefPtr<Node> watched(hero);
  hero->removeFromParent();
  headless.frames(3);  // the removed node is held, never dangling
  EXPECT_EQ(timeline->getCurrentFrame(), 6);
  // A new node of that name is found at the next control call.
  Sprite* stand = Sprite::create();
  stand->setName("Hero");
  stage->addChild(stand);
  timeline->gotoFrameAndPause(10);
  EXPECT_EQ(stand->getPosition(), Vec2(100, 50));
}

TEST(TimelineEaseTest, EachCurveShapesTheWayBetweenKeys) {
  test::useSceneFixtures();
  test::HeadlessDirector headless;
  Node* root = SceneFile::createNode("fx_eases.csb");
  RefPtr<Timeline> timeline(SceneFile::createTimeline("fx_eases.csb"));
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(timeline);
  root->runAction(timeline.get());
  // Keys at frames 0 (x = 0, with the curve) and 10 (x = 100); the pose at frame 2 (t = 0.2).
  struct Case {
    const char* ease;
    float x;
  };
  const Case cases[] = {{"linear", 20},       {"constant", 0},     {"sineInOut", 9.5492f},
                        {"cubicInOut", 3.2f}, {"backOut", 70.58f}, {"bounceOut", 30.25f}};
  timeline->gotoFrameAndPause(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ease);
    Node* node = root->getChildByName(c.ease);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->getPosition().x, c.x, 0.01);
  }
  // Every curve ends on the next key.
  timeline->gotoFrameAndPause(10);
  for (const Case& c : cases) EXPECT_FLOAT_EQ(root->getChildByName(c.ease)->getPosition().x, 100);
}

// A character file's timeline run on that character nested in another file drives it, and only it.
TEST(TimelineNestingTest, TracksFindTheirNodesBelowTheNodeTheyRunOn) {
  test::useSceneFixtures();
  test::HeadlessDirector headless;
  Scene* scene = Scene::create();
  headless.director().runWithScene(scene);
  Node* level = SceneFile::createNode("fx_level.csb");
  ASSERT_NE(level, nullptr);
  scene->addChild(level);
  Node* girl = level->getChildByName("Girl");
  Node* decoy = level->getChildByName("Other")->getChildByName("Main");
  ASSERT_NE(girl, nullptr);
  ASSERT_NE(decoy, nullptr);
  Node* main = girl->getChildByName("Main");

  Timeline* walk = SceneFile::createTimeline("fx_character.csb");
  ASSERT_NE(walk, nullptr);
  girl->runAction(walk);
  walk->gotoFrameAndPause(0);
  ASSERT_TRUE(walk->play("Walk", false));
  headless.frames(30);
  EXPECT_FALSE(walk->isPlaying());
  EXPECT_EQ(main->getPosition(), Vec2(300, 0));
  // The file's root is "Character"; its track drives the node the timeline runs on.
  EXPECT_EQ(girl->getOpacity(), 200);
  EXPECT_EQ(decoy->getPosition(), Vec2(7, 7));
  EXPECT_EQ(girl->getPosition(), Vec2(200, 300));
}

TEST(TimelineNestingTest, MissingNodesAreLoggedOnceAndSkipped) {
  test::useSceneFixtures();
  test::HeadlessDirector headless;
  Scene* scene = Scene::create();
  headless.director().runWithScene(scene);
  // A node holding only part of the character: "Main" and "BodyCenter" are not there.
  Node* partial = Node::create();
  partial->setName("Partial");
  scene->addChild(partial);
  test::CapturedLog log;
  Timeline* timeline = SceneFile::createTimeline("fx_character.csb");
  partial->runAction(timeline);
  EXPECT_EQ(log.count("no node \"Main\""), 1u);
  EXPECT_EQ(log.count("no node \"BodyCenter\""), 1u);
  timeline->play("Walk", false);
  timeline->play("Walk", false);
  headless.frames(30);
  EXPECT_EQ(log.count("no node \"Main\""), 1u);
  EXPECT_EQ(partial->getOpacity(), 200);
}

}  // namespace
}  // namespace bw
