/*
 * Pins down what the action manager guarantees when actions are stopped, removed or started while
 * it is stepping, and how long it keeps actions and nodes alive. Most tests put a call behind a
 * one-second delay, run a fixed number of frames and compare the frame numbers that mark recorded.
 * At thirty frames a second that call falls on frame 30, so a missing, late or doubled step shows
 * as a different list.
 */
#include "action/ActionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "action/Actions.h"

namespace bw {
namespace {

using test::FrameTest;
using Hits = std::vector<int>;

class ActionManagerTest : public FrameTest {
 protected:
  // A one-second delay, then the given calls.
  Sequence* afterOneSecond(std::vector<FiniteTimeAction*> steps) {
    // Put in front so that the given steps all fall due together, on frame 30.
    steps.insert(steps.begin(), DelayTime::create(1));
    return Sequence::create(steps);
  }
};

TEST_F(ActionManagerTest, ACallMayStopEveryActionOfItsOwnNode) {
  Node* node = addChild();
  Node* later = addChild();
  Hits after, sibling, otherNode;
  // The first action stops its own node in mid-sequence: neither the rest of that sequence nor the
  // node's second action may run, while the next node must still get its turn.
  node->runAction(
      afterOneSecond({CallFunc::create([node] { node->stopAllActions(); }), mark(after)}));
  node->runAction(afterOneSecond({mark(sibling)}));
  later->runAction(afterOneSecond({mark(otherNode)}));
  // Far past frame 30, so that a late or repeated hit would show as well.
  runFrames(100);
  EXPECT_TRUE(after.empty());
  EXPECT_TRUE(sibling.empty());
  EXPECT_EQ(otherNode, (Hits{30}));  // not skipped, not doubled
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallMayStopAnotherNodesActions) {
  Node* earlier = addChild();
  Node* stopper = addChild();
  Node* victim = addChild();
  Node* bystander = addChild();
  Hits earlierHits, victimHits, bystanderHits;
  earlier->runAction(afterOneSecond({mark(earlierHits)}));
  // The stopper sits between the two nodes it stops. On frame 30 the earlier one has already
  // recorded its hit and the victim has not had its turn, hence {30} for one and nothing for the
  // other.
  stopper->runAction(afterOneSecond({CallFunc::create([victim, earlier] {
    victim->stopAllActions();
    earlier->stopAllActions();  // already stepped this frame: nothing left to stop
  })}));
  victim->runAction(afterOneSecond({mark(victimHits)}));
  bystander->runAction(afterOneSecond({mark(bystanderHits)}));
  runFrames(60);
  EXPECT_EQ(earlierHits, (Hits{30}));
  EXPECT_TRUE(victimHits.empty());
  EXPECT_EQ(bystanderHits, (Hits{30}));
  EXPECT_EQ(victim->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallMayRemoveItsNodeWithCleanup) {
  bool destroyed = false;
  Node* node = test::TrackedNode::create(&destroyed);
  root_->addChild(node);
  Node* bystander = addChild();
  Hits rest, bystanderHits;
  bool aliveInsideTheCall = false;
  node->runAction(afterOneSecond({CallFunc::create([&, node] {
                                    node->removeFromParent();
                                    // Reading the name after the removal touches the node itself:
                                    // it has to outlive its own call although its parent has let
                                    // go of it.
                                    aliveInsideTheCall = !destroyed && node->getName().empty();
                                  }),
                                  mark(rest)}));
  bystander->runAction(afterOneSecond({mark(bystanderHits)}));
  runFrames(30);
  EXPECT_TRUE(aliveInsideTheCall);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(rest.empty());
  EXPECT_EQ(bystanderHits, (Hits{30}));
  // A second round shows that stepping goes on properly after the node's destruction and that the
  // bystander's finished action does not run again.
  runFrames(30);
  EXPECT_EQ(bystanderHits, (Hits{30}));
}

TEST_F(ActionManagerTest, ActionsRunFromACallStartOnTheNextFrame) {
  Node* node = addChild();
  Node* other = addChild();
  Hits hits;
  node->runAction(afterOneSecond({CallFunc::create([&] {
    // Three kinds of target are covered: the node being stepped, an idle one already on stage and
    // one made inside the call. Had any of them started at once, its hit would read 30 instead of
    // 31.
    node->runAction(mark(hits));
    other->runAction(mark(hits));
    Node* fresh = addChild();
    fresh->runAction(mark(hits));
  })}));
  runFrames(29);
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
  runFrames(1);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
  runFrames(5);
  EXPECT_EQ(hits, (Hits{31, 31, 31}));
}

TEST_F(ActionManagerTest, PausedTargetsStandStill) {
  Node* node = addChild();
  node->runAction(MoveBy::create(1, Vec2(30, 0)));
  node->pause();
  runFrames(10);
  EXPECT_EQ(node->getPosition().x, 0);
  node->resume();
  // Half of the one-second move, so 15 of 30 units; the ten paused frames do not count towards it.
  runFrames(15);
  EXPECT_FLOAT_EQ(node->getPosition().x, 15);

  // A node that is not on the stage holds its actions until it enters.
  Node* offstage = Node::create();
  // The test's own share keeps the node alive while it has no parent; the release at the end gives
  // it back.
  offstage->retain();
  offstage->runAction(MoveBy::create(1, Vec2(30, 0)));
  runFrames(10);
  EXPECT_EQ(offstage->getPosition().x, 0);
  root_->addChild(offstage);
  runFrames(30);
  EXPECT_FLOAT_EQ(offstage->getPosition().x, 30);
  offstage->release();
}

TEST_F(ActionManagerTest, TheManagerHoldsActionsAndTheirNodesUntilDone) {
  bool destroyed = false;
  Node* node = test::TrackedNode::create(&destroyed);
  Action* action = Sequence::create({DelayTime::create(1), FadeOut::create(0)});
  action->retain();
  node->retain();
  // The node has no parent to bring it on stage, so it is entered by hand; otherwise its actions
  // would stay held and never finish.
  node->onEnter();
  node->runAction(action);
  EXPECT_EQ(action->getReferenceCount(), 3u);  // creator's pool share, ours, the manager's
  node->release();
  runFrames(10);
  EXPECT_FALSE(destroyed);  // nobody but the manager holds it now
  // The pool's share went with the frames, leaving the test's and the manager's.
  EXPECT_EQ(action->getReferenceCount(), 2u);
  // 35 frames in all take the sequence past its end on frame 30. The manager then drops both
  // action and node, and only the test's share of the action is left.
  runFrames(25);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(action->getReferenceCount(), 1u);
  action->release();
}

TEST_F(ActionManagerTest, TaggedActionsCanBeFoundAndStopped) {
  Node* node = addChild();
  Action* moving = MoveBy::create(1, Vec2(30, 0));
  moving->setTag(7);
  Action* fading = FadeOut::create(1);
  fading->setTag(8);
  node->runAction(moving);
  node->runAction(fading);
  EXPECT_EQ(node->getActionByTag(7), moving);
  EXPECT_EQ(node->getActionByTag(9), nullptr);
  // Stopped before the first frame, so the position stays 0 while the fade, left alone, runs its
  // full second to opacity 0.
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  runFrames(30);
  EXPECT_EQ(node->getPosition().x, 0);
  EXPECT_EQ(node->getOpacity(), 0);

  // Running an action that already runs is refused rather than stepping it twice.
  Action* once = MoveBy::create(1, Vec2(30, 0));
  node->runAction(once);
  node->runAction(once);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  runFrames(30);
  EXPECT_FLOAT_EQ(node->getPosition().x, 30);
}

TEST_F(ActionManagerTest, ResetReleasesEveryActionAndNode) {
  bool destroyed = false;
  Node* node = test::TrackedNode::create(&destroyed);
  // This action never ends by itself, so only the reset can make the manager let go of it and its
  // node.
  node->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
  // One frame lets the pool's share go, so that the manager alone keeps the node alive when the
  // reset comes.
  runFrames(1);
  EXPECT_FALSE(destroyed);
  Director::instance().reset();
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace bw
