/*
 * Plays two timelines at once, one on a stage and one on a character nested in it, and checks that
 * the stage's animation carries the character across. The distance is measured in world
 * coordinates, and a picture is written before and after the walk.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestEnv.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace {

// The girl from the character file, nested in a stage, walks across it with the stage's own
// animation while her own timeline breathes: the pictures are the game's real ones.
TEST(NestedCharacter, StageAnimationWalksTheNestedGirl) {
  bw::test::HeadlessDirector director;
  const std::string stageFile = bw::test::fixturesDir() + "/scenes/NestedCharacter.csb";
  bw::Scene* scene = bw::Scene::create();
  bw::Layer* layer = bw::Layer::create();
  scene->addChild(layer);
  bw::Node* stage = bw::SceneFile::createNode(stageFile);
  ASSERT_NE(stage, nullptr);
  layer->addChild(stage);
  // The node tree and its timeline are created separately from the same file; runAction ties them
  // together.
  bw::Timeline* stageTimeline = bw::SceneFile::createTimeline(stageFile);
  ASSERT_NE(stageTimeline, nullptr);
  stage->runAction(stageTimeline);
  bw::Node* girl = stage->getChildByName("Girl");
  ASSERT_NE(girl, nullptr);
  bw::Timeline* girlTimeline = bw::SceneFile::createTimeline("Character2.csb");
  ASSERT_NE(girlTimeline, nullptr);
  girl->runAction(girlTimeline);
  // Finding a part deep inside the girl shows that her own file was expanded within the stage.
  ASSERT_NE(girl->findDescendantByName("len"), nullptr);
  bw::Director::instance().runWithScene(scene);

  // Holding frame 0 gives the walk a fixed starting point.
  stageTimeline->gotoFrameAndPause(0);
  director.frames(1);
  const float startX = girl->getNodeToWorldTransform().apply({0, 0}).x;
  // The flag is read right after the call, so the callback has to run before captureScreen
  // returns. It is reset before the second picture so that the first success cannot count twice.
  bool wrote = false;
  bw::captureScreen(std::string(BW_BINARY_DIR) + "/nested-character-start.png",
                    [&wrote](bool ok, const std::string&) { wrote = ok; });
  EXPECT_TRUE(wrote);

  // The walk plays once, while the breathing loops for as long as it lasts.
  ASSERT_TRUE(stageTimeline->play("Wave", false));
  ASSERT_TRUE(girlTimeline->play("BreathAni", true));
  director.seconds(1.5);
  const float endX = girl->getNodeToWorldTransform().apply({0, 0}).x;
  EXPECT_GT(endX - startX, 300.0f);
  wrote = false;
  bw::captureScreen(std::string(BW_BINARY_DIR) + "/nested-character-walked.png",
                    [&wrote](bool ok, const std::string&) { wrote = ok; });
  EXPECT_TRUE(wrote);
}

}  // namespace
