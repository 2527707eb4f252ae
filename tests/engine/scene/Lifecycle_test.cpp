/*
 * Pins down the order in which nodes and scenes get their lifecycle calls, and what those calls do
 * to actions, timers and physics bodies. Recording nodes and scenes write each call into a journal
 * owned by the fixture; a test changes the tree or the running scene, steps frames, then takes the
 * journal and compares it. The order checks depend on emptying the journal between steps, so that
 * a comparison sees only the calls of the step before it. The remaining tests watch tick counts,
 * positions and the physics world's list of bodies instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessDirector.h"
#include "action/Actions.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

namespace bw {
namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle call into a journal, as "name:call".
template <typename Base>
class Recording : public Base {
 public:
  // The journal has to be set before the node joins a tree, because note() writes through the
  // pointer unchecked. The node comes back autoreleased: a caller that runs frames before giving
  // it a parent must retain it.
  static Recording* make(const std::string& name, Journal* journal) {
    auto* node = new Recording();
    node->init();
    node->setName(name);
    node->journal_ = journal;
    node->autorelease();
    return node;
  }
  void onEnter() override {
    // Noted before the base class runs, since the base passes the call on to the children. That
    // puts a parent's line ahead of its children's.
    note("enter");
    Base::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    note("entered");
    Base::onEnterTransitionDidFinish();
  }
  void onExitTransitionDidStart() override {
    note("leaving");
    Base::onExitTransitionDidStart();
  }
  void onExit() override {
    note("exit");
    Base::onExit();
  }
  void cleanup() override {
    note("cleanup");
    Base::cleanup();
  }

 private:
  // getName belongs to a base that depends on the template parameter, so it is found only through
  // this->.
  void note(const char* what) { journal_->push_back(this->getName() + ":" + what); }
  Journal* journal_ = nullptr;
};

using RecordingNode = Recording<Node>;
using RecordingScene = Recording<Scene>;

class LifecycleTest : public testing::Test {
 protected:
  // Takes what the journal holds so far.
  Journal take() {
    // The swap leaves the member empty, so the next take() starts from nothing.
    Journal taken;
    taken.swap(journal);
    return taken;
  }

  // The journal outlives the director: its reset at the end of a test still writes to it.
  Journal journal;
  test::HeadlessDirector headless;
};

TEST_F(LifecycleTest, RunWithSceneEntersTheTreeAtOnce) {
  RecordingScene* scene = RecordingScene::make("s", &journal);
  scene->addChild(RecordingNode::make("a", &journal));
  headless.director().runWithScene(scene);
  // The whole tree gets its enter calls before the first node is told that the entry has finished.
  EXPECT_EQ(take(), (Journal{"s:enter", "a:enter", "s:entered", "a:entered"}));
  EXPECT_TRUE(scene->isRunning());
  EXPECT_TRUE(scene->getChildByName("a")->isRunning());
}

TEST_F(LifecycleTest, AddingToARunningParentEntersTheChild) {
  RecordingScene* scene = RecordingScene::make("s", &journal);
  headless.director().runWithScene(scene);
  take();
  RecordingNode* child = RecordingNode::make("c", &journal);
  // The child isn't running yet, so adding the grandchild records nothing; both enter together
  // when the child joins the scene.
  child->addChild(RecordingNode::make("g", &journal));
  scene->addChild(child);
  EXPECT_EQ(take(), (Journal{"c:enter", "g:enter", "c:entered", "g:entered"}));

  scene->removeChild(child);
  // Leaving goes in three passes over the subtree: leaving, exit, cleanup. Here removeChild cleans
  // up without being asked to.
  EXPECT_EQ(take(),
            (Journal{"c:leaving", "g:leaving", "c:exit", "g:exit", "c:cleanup", "g:cleanup"}));
}

TEST_F(LifecycleTest, CleanupStopsActionsAndTimersOfTheWholeSubtree) {
  Scene* scene = Scene::create();
  headless.director().runWithScene(scene);
  // Our reference keeps the child alive between its removal and its return.
  RefPtr<Node> child(Node::create());
  Node* grandchild = Node::create();
  child->addChild(grandchild);
  scene->addChild(child.get());
  int ticks = 0;
  // An interval of 0 ticks on each frame.
  grandchild->schedule([&](float) { ++ticks; }, 0, "tick");
  grandchild->runAction(MoveBy::create(1, {30, 0}));
  headless.frames(3);
  const int ticksBefore = ticks;
  EXPECT_GT(ticksBefore, 0);
  EXPECT_EQ(grandchild->getNumberOfRunningActions(), 1u);

  child->removeFromParentAndCleanup(true);
  // Put back on stage on purpose: a timer or action that was merely paused would start again now,
  // one that was cleaned up stays gone.
  scene->addChild(child.get());
  const float x = grandchild->getPosition().x;
  headless.frames(3);
  EXPECT_EQ(ticks, ticksBefore);
  EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(grandchild->getPosition().x, x);
}

TEST_F(LifecycleTest, RemovingWithoutCleanupPausesAndReAddingResumes) {
  Scene* scene = Scene::create();
  headless.director().runWithScene(scene);
  RefPtr<Node> child(Node::create());
  scene->addChild(child.get());
  int ticks = 0;
  child->schedule([&](float) { ++ticks; }, 0, "tick");
  child->runAction(MoveBy::create(1, {30, 0}));
  headless.frames(3);

  // Without cleanup the timer and the action stay attached to the node and only stop advancing.
  child->removeFromParentAndCleanup(false);
  const int ticksBefore = ticks;
  const float x = child->getPosition().x;
  headless.frames(3);
  EXPECT_EQ(ticks, ticksBefore);
  EXPECT_EQ(child->getPosition().x, x);

  // Nothing is scheduled or started again here, so the progress below has to come from the old
  // timer and action.
  scene->addChild(child.get());
  headless.frames(3);
  EXPECT_GT(ticks, ticksBefore);
  EXPECT_GT(child->getPosition().x, x);
}

TEST_F(LifecycleTest, ActionOnANodeOffStageWaitsForItsEntry) {
  Scene* scene = Scene::create();
  headless.director().runWithScene(scene);
  Node* node = Node::create();
  // The frames below drain the autorelease pool, which would otherwise destroy a node that has no
  // parent.
  node->retain();
  node->runAction(MoveBy::create(1, {30, 0}));
  headless.frames(5);
  EXPECT_EQ(node->getPosition().x, 0);
  scene->addChild(node);
  // The scene holds the node by now, so our reference can go.
  node->release();
  headless.frames(5);
  EXPECT_GT(node->getPosition().x, 0);
}

TEST_F(LifecycleTest, ReplaceSceneTakesEffectAtTheNextFrame) {
  RecordingScene* first = RecordingScene::make("first", &journal);
  headless.director().runWithScene(first);
  take();
  RecordingScene* second = RecordingScene::make("second", &journal);
  headless.director().replaceScene(second);
  // Until the next frame the new scene is just the target; neither scene has been told anything.
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(headless.director().getRunningScene(), first);
  EXPECT_EQ(headless.director().getTargetScene(), second);
  headless.frames(1);
  // The old scene is finished completely before the new one enters. Unlike in a fade, it gets no
  // "leaving" call.
  EXPECT_EQ(take(), (Journal{"first:exit", "first:cleanup", "second:enter", "second:entered"}));
  EXPECT_EQ(headless.director().getRunningScene(), second);
}

TEST_F(LifecycleTest, FadeEntersTheNewSceneAtItsStartAndEndsTheOldOneAtItsEnd) {
  Director& director = headless.director();
  RecordingScene* first = RecordingScene::make("first", &journal);
  director.runWithScene(first);
  RecordingScene* second = RecordingScene::make("second", &journal);
  second->addChild(RecordingNode::make("child", &journal));
  take();

  director.replaceScene(TransitionFade::create(0.5f, second));
  // The director counts as in transition from the request on, before the first frame of the fade.
  EXPECT_TRUE(director.isInTransition());
  headless.frames(1);
  // The new scene has entered but isn't told "entered" until the fade ends, while the old one is
  // leaving but hasn't exited.
  EXPECT_EQ(take(), (Journal{"second:enter", "child:enter", "first:leaving"}));
  EXPECT_TRUE(director.isInTransition());
  EXPECT_EQ(director.getTargetScene(), second);
  EXPECT_NE(director.getRunningScene(), second);

  // 0.5 s = 15 frames, the one that started it included.
  headless.frames(13);
  // Frame 14: the middle of the fade makes no lifecycle calls. The next frame is the 15th and ends
  // it.
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(director.isInTransition());
  headless.frames(1);
  EXPECT_EQ(take(), (Journal{"first:exit", "first:cleanup", "second:entered", "child:entered"}));
  EXPECT_FALSE(director.isInTransition());
  EXPECT_EQ(director.getRunningScene(), second);
  EXPECT_TRUE(second->getChildByName("child")->isRunning());
}

TEST_F(LifecycleTest, ResetDuringAFadeEndsBothScenes) {
  Director& director = headless.director();
  RecordingScene* first = RecordingScene::make("first", &journal);
  director.runWithScene(first);
  RecordingScene* second = RecordingScene::make("second", &journal);
  director.replaceScene(TransitionFade::create(0.5f, second));
  // Three of the fade's 15 frames, so both scenes are on stage when the reset comes.
  headless.frames(3);
  take();
  director.reset();
  const Journal ended = take();
  // Only the presence of each call is checked, so the order in which the reset ends the two scenes
  // is left open.
  for (const char* expected : {"first:exit", "second:exit", "first:cleanup", "second:cleanup"}) {
    EXPECT_NE(std::find(ended.begin(), ended.end(), expected), ended.end()) << expected;
  }
  EXPECT_EQ(director.getRunningScene(), nullptr);
  EXPECT_FALSE(director.isInTransition());
}

TEST_F(LifecycleTest, BodyIsInTheScenesWorldWhileItsNodeIsOnStage) {
  Scene* scene = Scene::createWithPhysics();
  ASSERT_NE(scene->getPhysicsWorld(), nullptr);
  headless.director().runWithScene(scene);
  Node* walls = Node::create();
  walls->setPhysicsBody(PhysicsBody::createEdgeBox({960, 640}, {}, 3));
  // A reference to the world's own list, so the checks below see it change without asking again.
  const auto& bodies = scene->getPhysicsWorld()->getBodies();
  // The node has its body but no scene yet, so the world doesn't know of it.
  EXPECT_TRUE(bodies.empty());
  scene->addChild(walls);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], walls->getPhysicsBody());
  walls->removeFromParent();
  EXPECT_TRUE(bodies.empty());
}

}  // namespace
}  // namespace bw
