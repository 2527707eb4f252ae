/*
 * Drives touches, keys and accelerations through the event dispatcher of a headless director and
 * checks which listeners hear them and in what order. Listeners made by the fixture append to a
 * shared journal, and take() hands that journal over and empties it, so a check sees just what
 * happened since the one before. Input mostly enters through the headless director and in a few
 * places goes straight to the dispatcher. Nodes must hang under the running scene for their
 * listeners to hear anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessDirector.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "render/View.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace bw {
namespace {

using Journal = std::vector<std::string>;

class EventDispatcherTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    headless.director().runWithScene(scene);
  }

  // A touch listener that writes "name:phase" for each call and claims when told to.
  EventListenerTouchOneByOne* listener(const std::string& name, bool claims,
                                       bool swallows = false) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallows);
    // Name and claims are captured by value because the handlers run after listener() has
    // returned. The returned flag decides whether later moves and the lift of this touch come
    // here.
    l->onTouchBegan = [this, name, claims](Touch*, Event*) {
      journal.push_back(name + ":down");
      return claims;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + ":move"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + ":up"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { journal.push_back(name + ":cancel"); };
    return l;
  }

  Node* nodeOnStage(int z = 0) {
    Node* node = Node::create();
    scene->addChild(node, z);
    return node;
  }

  Journal take() {
    Journal taken;
    taken.swap(journal);
    return taken;
  }

  // headless must stay declared before dispatcher: members are initialised in this order, and
  // dispatcher's initialiser calls into headless.
  test::HeadlessDirector headless;
  EventDispatcher& dispatcher = headless.director().getEventDispatcher();
  Scene* scene = nullptr;
  Journal journal;
};

TEST_F(EventDispatcherTest, MovesAndLiftReachOnlyTheClaimer) {
  Node* top = nodeOnStage(1);
  Node* bottom = nodeOnStage(0);
  dispatcher.addEventListenerWithSceneGraphPriority(listener("top", false), top);
  dispatcher.addEventListenerWithSceneGraphPriority(listener("bottom", true), bottom);
  headless.touchDown(0, {10, 10});
  headless.touchMove(0, {20, 20});
  headless.touchUp(0, {20, 20});
  EXPECT_EQ(take(), (Journal{"top:down", "bottom:down", "bottom:move", "bottom:up"}));
  // The claim ends with the lift.
  auto* touch = Touch::create(0, {0, 0});
  // A bare move for id 0 with no touch down before it: nobody holds a claim, so nobody hears it.
  dispatcher.dispatchTouch(TouchPhase::Moved, touch);
  EXPECT_TRUE(take().empty());
}

TEST_F(EventDispatcherTest, SwallowingClaimerHidesTheTouchFromListenersBelow) {
  struct Case {
    bool swallows;
    Journal expected;
  };
  const Case cases[] = {
      {true, {"top:down", "top:move", "top:up"}},
      {false, {"top:down", "bottom:down", "top:move", "bottom:move", "top:up", "bottom:up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swallows ? "swallowing" : "not swallowing");
    dispatcher.removeAllEventListeners();
    dispatcher.addEventListenerWithSceneGraphPriority(listener("top", true, c.swallows),
                                                      nodeOnStage(1));
    dispatcher.addEventListenerWithSceneGraphPriority(listener("bottom", true), nodeOnStage(0));
    headless.touchDown(3, {1, 1});
    headless.touchMove(3, {2, 2});
    headless.touchUp(3, {2, 2});
    EXPECT_EQ(take(), c.expected);
  }
}

// Fixed priorities run in ascending order, with the scene graph listeners between the negative and
// the positive ones. Among nodes the reverse of the drawing order counts: b (z 1) before a (z 0),
// then underA, which its z of -1 puts behind its parent, and last the scene itself. Equal
// priorities keep the order of adding, as with the two at +1.
TEST_F(EventDispatcherTest, OrderIsFixedBelowZeroThenTopmostNodeThenFixedAboveZero) {
  Node* a = nodeOnStage(0);
  Node* b = nodeOnStage(1);  // drawn over a
  Node* underA = Node::create();
  a->addChild(underA, -1);  // drawn under a
  dispatcher.addEventListenerWithFixedPriority(listener("+3", false), 3);
  dispatcher.addEventListenerWithSceneGraphPriority(listener("a", false), a);
  dispatcher.addEventListenerWithFixedPriority(listener("-1", false), -1);
  dispatcher.addEventListenerWithSceneGraphPriority(listener("underA", false), underA);
  dispatcher.addEventListenerWithFixedPriority(listener("+1", false), 1);
  dispatcher.addEventListenerWithSceneGraphPriority(listener("b", false), b);
  dispatcher.addEventListenerWithFixedPriority(listener("-5", false), -5);
  dispatcher.addEventListenerWithFixedPriority(listener("+1 later", false), 1);
  dispatcher.addEventListenerWithSceneGraphPriority(listener("scene", false), scene);

  headless.touchDown(0, {5, 5});
  EXPECT_EQ(take(), (Journal{"-5:down", "-1:down", "b:down", "a:down", "underA:down", "scene:down",
                             "+1:down", "+1 later:down", "+3:down"}));
  // Lifts the finger so that id 0 can go down again; nobody claimed it, so the lift leaves no
  // journal entry.
  headless.touchUp(0, {5, 5});

  // Global z changes what is drawn on top, and so who hears first.
  a->setGlobalZOrder(5);
  // a now beats b, whose global z is still 0. underA doesn't inherit the 5 from its parent, so it
  // stays behind b.
  headless.touchDown(0, {5, 5});
  EXPECT_EQ(take(), (Journal{"-5:down", "-1:down", "a:down", "b:down", "underA:down", "scene:down",
                             "+1:down", "+1 later:down", "+3:down"}));
}

// Three listeners must stay silent though they would claim: one node has no parent, one sits in a
// scene that isn't running, and one listener is disabled.
TEST_F(EventDispatcherTest, ListenersOfNodesOffStageAndDisabledListenersHearNothing) {
  Node* offStage = Node::create();
  Scene* other = Scene::create();
  Node* inOtherScene = Node::create();
  other->addChild(inOtherScene);
  dispatcher.addEventListenerWithSceneGraphPriority(listener("offStage", true), offStage);
  dispatcher.addEventListenerWithSceneGraphPriority(listener("other", true), inOtherScene);
  auto* disabled = listener("disabled", true);
  disabled->setEnabled(false);
  dispatcher.addEventListenerWithSceneGraphPriority(disabled, nodeOnStage());
  dispatcher.addEventListenerWithSceneGraphPriority(listener("onStage", false), nodeOnStage());
  headless.touchDown(0, {5, 5});
  EXPECT_EQ(take(), (Journal{"onStage:down"}));
}

TEST_F(EventDispatcherTest, RemovingEveryListenerInsideAHandlerEndsTheDispatch) {
  auto* first = listener("first", true);
  // Replaces just the down handler made by listener(); the move and up handlers remain, so a claim
  // that survived the removal would show as first:move and first:up.
  first->onTouchBegan = [this](Touch*, Event*) {
    journal.push_back("first:down");
    dispatcher.removeAllEventListeners();
    return true;
  };
  dispatcher.addEventListenerWithFixedPriority(first, -1);
  dispatcher.addEventListenerWithSceneGraphPriority(listener("second", true), nodeOnStage());
  dispatcher.addEventListenerWithFixedPriority(listener("third", true), 1);
  headless.touchDown(0, {5, 5});
  headless.touchMove(0, {6, 6});
  headless.touchUp(0, {6, 6});
  EXPECT_EQ(take(), (Journal{"first:down"}));
  EXPECT_EQ(dispatcher.getListenerCount(), 0u);
}

// Removal inside a handler acts at once: removed, at priority 3, is due after first in the same
// dispatch and still isn't called. An addition waits, though its priority of 2 would also fall
// after first.
TEST_F(EventDispatcherTest, ListenersAddedOrRemovedInAHandlerWaitForTheNextDispatch) {
  auto* removed = listener("removed", false);
  auto* first = listener("first", false);
  first->onTouchBegan = [this, removed](Touch*, Event*) {
    journal.push_back("first:down");
    dispatcher.removeEventListener(removed);
    dispatcher.addEventListenerWithFixedPriority(listener("added", false), 2);
    return false;
  };
  dispatcher.addEventListenerWithFixedPriority(first, 1);
  dispatcher.addEventListenerWithFixedPriority(removed, 3);
  headless.touchDown(0, {5, 5});
  EXPECT_EQ(take(), (Journal{"first:down"}));
  // The handler runs again and adds a second such listener, which has to wait in turn, hence a
  // single added:down.
  headless.touchDown(1, {5, 5});
  EXPECT_EQ(take(), (Journal{"first:down", "added:down"}));
}

TEST_F(EventDispatcherTest, DispatcherHoldsItsListenersUntilRemoval) {
  RefPtr<EventListenerTouchOneByOne> held(listener("held", false));
  dispatcher.addEventListenerWithFixedPriority(held.get(), 1);
  headless.frames(1);  // the pool lets go of its reference
  // One reference is held's and one the dispatcher's; without the frame before it, the pool's
  // would make three.
  EXPECT_EQ(held->getReferenceCount(), 2u);
  EXPECT_TRUE(held->isRegistered());
  dispatcher.removeEventListener(held.get());
  EXPECT_EQ(held->getReferenceCount(), 1u);
  EXPECT_FALSE(held->isRegistered());
}

TEST_F(EventDispatcherTest, DestroyedNodeTakesItsListenersAlong) {
  Node* node = nodeOnStage();
  dispatcher.addEventListenerWithSceneGraphPriority(listener("node", true), node);
  EXPECT_EQ(dispatcher.getListenerCount(), 1u);
  node->removeFromParent();
  // The frame lets the pool drop its reference to the node, the last one once the parent has let
  // go; the node's end removes its listener.
  headless.frames(1);
  EXPECT_EQ(dispatcher.getListenerCount(), 0u);
  headless.touchDown(0, {5, 5});
  EXPECT_TRUE(take().empty());
}

TEST_F(EventDispatcherTest, TouchLocationIsInDesignPoints) {
  Vec2 seen;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch* touch, Event*) {
    seen = touch->getLocation();
    return false;
  };
  dispatcher.addEventListenerWithSceneGraphPriority(l, scene);
  headless.touchDown(0, {100, 600});
  EXPECT_FLOAT_EQ(seen.x, 100);
  EXPECT_FLOAT_EQ(seen.y, 600);
  // The platform reports view pixels with y down.
  const Vec2 corner = Touch::create(0, {0, 0})->getLocation();
  // A view y of 0 is the top edge, which is design y 640 on this stage.
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 640);
}

// A touch's design point is worked out when the platform reports it: a later change of the layout
// (a window resized) moves only the points reported after it.
TEST_F(EventDispatcherTest, ATouchKeepsItsPointWhenTheLayoutChangesAfterIt) {
  View* view = headless.director().getView();
  ASSERT_TRUE(view);
  const Vec2 viewPoint{96, 64};
  RefPtr<Touch> touch(Touch::create(0, viewPoint));
  EXPECT_EQ(touch->getLocation(), Vec2(96, 576));
  // The frame is now twice the 960x640 design size, so view point (96, 64) maps to x 96 / 2 = 48
  // and y 640 - 64 / 2 = 608. The touch shows that only after moveTo has converted the point anew.
  view->setFrameSize(1920, 1280);
  EXPECT_EQ(touch->getLocation(), Vec2(96, 576));
  touch->moveTo(viewPoint);
  EXPECT_EQ(touch->getLocation(), Vec2(48, 608));
  EXPECT_EQ(touch->getPreviousLocation(), Vec2(96, 576));
  EXPECT_EQ(touch->getPreviousLocationInView(), viewPoint);
  view->setFrameSize(960, 640);
  EXPECT_EQ(touch->getLocation(), Vec2(48, 608));

  // A platform that knows the design point gives it with the view point.
  RefPtr<Touch> given(Touch::create(1, {10, 20}, {30, 40}));
  // With both points given nothing is converted: view (10, 20) would otherwise have become (10,
  // 620), not the (30, 40) kept here.
  given->moveTo({11, 21}, {31, 41});
  EXPECT_EQ(given->getLocation(), Vec2(31, 41));
  EXPECT_EQ(given->getPreviousLocation(), Vec2(30, 40));
  EXPECT_EQ(given->getLocationInView(), Vec2(11, 21));
}

TEST_F(EventDispatcherTest, KeysAndAccelerations) {
  auto* keyboard = EventListenerKeyboard::create();
  keyboard->onKeyPressed = [this](KeyCode code, Event*) {
    journal.push_back("pressed " + std::to_string(static_cast<int>(code)));
  };
  keyboard->onKeyReleased = [this](KeyCode code, Event*) {
    journal.push_back("released " + std::to_string(static_cast<int>(code)));
  };
  dispatcher.addEventListenerWithSceneGraphPriority(keyboard, scene);
  dispatcher.addEventListenerWithFixedPriority(
      EventListenerAcceleration::create(
          [this](Acceleration* a, Event*) { journal.push_back("tilt " + std::to_string(a->x)); }),
      1);
  headless.key(KeyCode::Back);
  dispatcher.dispatchAcceleration({0.5, 0, 0, 0});
  // The acceleration sent just before leaves no trace, because the accelerometer isn't enabled
  // yet. A single key() call gives both a press and a release.
  EXPECT_EQ(take(), (Journal{"pressed 6", "released 6"}));
  dispatcher.setAccelerometerEnabled(true);
  dispatcher.dispatchAcceleration({0.5, 0, 0, 0});
  EXPECT_EQ(take(), (Journal{"tilt 0.500000"}));
}

}  // namespace
}  // namespace bw
