/*
 * Checks the geometry of nodes, with expected values that can be worked out by hand: default
 * anchors, bounding boxes, and conversion between a node's space and the world. Rotation is
 * clockwise in degrees and y points up. Layers and scenes differ from plain nodes in that their
 * position places the corner while scaling still goes around the anchor. The last test does the
 * same kind of sum for opacity and colour passed from parent to child.
 */
#include <gtest/gtest.h>

#include "HeadlessDirector.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace bw {
namespace {

// A quarter turn goes through floating-point arithmetic, so results are compared within 0.001 and
// not exactly.
void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

void expectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << "x";
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << "y";
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << "width";
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << "height";
}

class TransformTest : public testing::Test {
 protected:
  test::HeadlessDirector headless;
};

TEST_F(TransformTest, DefaultAnchors) {
  EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // The casts give both elements the one type a braced list needs.
  for (Node* full : {static_cast<Node*>(Layer::create()), static_cast<Node*>(Scene::create())}) {
    EXPECT_EQ(full->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(full->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(full->getContentSize(), Size(960, 640));
  }
}

TEST_F(TransformTest, RotatedNodeBoundingBox) {
  Node* node = Node::create();
  node->setContentSize({20, 10});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition(100, 100);
  // The anchor sits in the middle: 100 - 10 = 90 and 100 - 5 = 95.
  expectNear(node->getBoundingBox(), Rect(90, 95, 20, 10));
  // A quarter turn clockwise stands the box upright around its centre.
  node->setRotation(90);
  expectNear(node->getBoundingBox(), Rect(95, 90, 10, 20));
  // Clockwise: the right-hand end of the box goes down.
  expectNear(node->convertToWorldSpace({20, 5}), Vec2(100, 90));
}

TEST_F(TransformTest, ChildUnderRotatedScaledParent) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setRotation(90);
  parent->setScale(2);
  Node* child = Node::create();
  child->setContentSize({20, 10});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 0);
  parent->addChild(child);

  // In the parent's space the child is unturned; the world sees it doubled and turned.
  expectNear(child->getBoundingBox(), Rect(0, -5, 20, 10));
  // The child's corner is (10 - 10, 0 - 5) = (0, -5) in the parent. Doubled it is (0, -10), a
  // clockwise quarter turn makes it (-10, 0), and the parent's position brings it to (90, 50).
  expectNear(child->convertToWorldSpace({0, 0}), Vec2(90, 50));
  expectNear(child->convertToWorldSpace({20, 10}), Vec2(110, 10));
  const Rect world = child->getNodeToWorldTransform().applyToRect(Rect(0, 0, 20, 10));
  // The rectangle around the two corners above: x from 90 to 110, y from 10 to 50.
  expectNear(world, Rect(90, 10, 20, 40));
  expectNear(child->convertToNodeSpace({110, 10}), Vec2(20, 10));
  expectNear(child->convertToNodeSpace(child->convertToWorldSpace({3, 7})), Vec2(3, 7));
}

TEST_F(TransformTest, IgnoreAnchorLayerPlacesCornerAndScalesAroundAnchor) {
  struct Case {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    float scaleY;
    Vec2 top;  // where the layer's (480, 640) lands
    Rect box;
  };
  // With the centre as anchor, a y scale of 0.5 brings the top to 320 + (640 - 320) * 0.5 = 480
  // and the bottom to 160. With the anchor at the bottom, 0.875 gives 640 * 0.875 = 560 and the
  // bottom stays put.
  const Case cases[] = {
      {"plain", {0, 0}, {0.5f, 0.5f}, 1, {480, 640}, {0, 0, 960, 640}},
      {"moved corner", {100, 20}, {0.5f, 0.5f}, 1, {580, 660}, {100, 20, 960, 640}},
      {"squeezed around the centre", {0, 0}, {0.5f, 0.5f}, 0.5f, {480, 480}, {0, 160, 960, 320}},
      {"squeezed to the bottom edge", {0, 0}, {0, 0}, 0.875f, {480, 560}, {0, 0, 960, 560}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layer* layer = Layer::create();
    layer->setPosition(c.position);
    layer->setAnchorPoint(c.anchor);
    layer->setScaleY(c.scaleY);
    // A child at the middle of the layer's top edge serves as a probe: its world position shows
    // where that point lands.
    Node* marker = Node::create();
    marker->setPosition(480, 640);
    layer->addChild(marker);
    expectNear(marker->convertToWorldSpace({0, 0}), c.top);
    expectNear(layer->getBoundingBox(), c.box);
  }
}

TEST_F(TransformTest, OpacityAndColourCascade) {
  Node* parent = Node::create();
  parent->setOpacity(128);
  parent->setColor({255, 128, 0});
  Node* child = Node::create();
  child->setOpacity(128);
  child->setColor({128, 255, 255});
  parent->addChild(child);
  EXPECT_EQ(child->getDisplayedOpacity(), 64);  // 128 * 128 / 255
  // Each channel is multiplied by itself: 255 * 128 / 255 = 128, 128 * 255 / 255 = 128, and 0
  // stays 0.
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
  EXPECT_EQ(parent->getDisplayedOpacity(), 128);
}

}  // namespace
}  // namespace bw
