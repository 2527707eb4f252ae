/*
 * Checks the node tree itself: the order of children and of drawing, the state handed to drawing,
 * the lookups, and who keeps whom alive. Small helpers turn node lists and draw lists into lists
 * of names, so that an order can be compared in one line. The trees are never put on stage; the
 * draw list is built straight from a root node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessDirector.h"
#include "scene/DrawList.h"
#include "scene/Node.h"

namespace bw {
namespace {

std::vector<std::string> names(const std::vector<Node*>& nodes) {
  std::vector<std::string> out;
  for (const Node* n : nodes) out.push_back(n->getName());
  return out;
}

// Builds a fresh list per call, so a change to z or visibility between two calls shows up in the
// second one.
std::vector<std::string> drawOrder(Node* root, bool includeHidden = false) {
  DrawList list;
  list.build(root, includeHidden);
  std::vector<std::string> out;
  for (const DrawItem& item : list.items()) out.push_back(item.node->getName());
  return out;
}

// The node is autoreleased, so it has to get a parent before a frame drains the pool.
Node* named(const std::string& name) {
  Node* n = Node::create();
  n->setName(name);
  return n;
}

class NodeTreeTest : public testing::Test {
 protected:
  test::HeadlessDirector headless;
};

TEST_F(NodeTreeTest, LocalZKeepsOrderOfArrivalAmongEquals) {
  Node* root = Node::create();
  root->addChild(named("a"), 0);
  root->addChild(named("b"), -1);
  root->addChild(named("c"), 0);
  root->addChild(named("d"), 2);
  root->addChild(named("e"), -1);
  // Sorted by z first, -1, 0, 0, 2; within one z the order of adding decides, so b comes before e
  // and a before c.
  EXPECT_EQ(names(root->getSortedChildren()), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
  // A child moved to another z arrives there last.
  root->getChildByName("a")->setLocalZOrder(2);
  EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"b", "e", "c", "d", "a"}));
  EXPECT_EQ(root->getChildByName("a")->getLocalZOrder(), 2);
}

TEST_F(NodeTreeTest, DrawOrderPutsNegativeZBelowParentAndSortsByGlobalZ) {
  Node* root = named("root");
  Node* below = named("below");
  Node* middle = named("middle");
  Node* above = named("above");
  Node* underMiddle = named("underMiddle");
  root->addChild(above, 1);
  root->addChild(middle, 0);
  root->addChild(below, -1);
  middle->addChild(underMiddle, -1);
  // Children are added in reverse here, so only z can give this order. The rule holds at each
  // level: underMiddle comes just before its own parent.
  EXPECT_EQ(drawOrder(root),
            (std::vector<std::string>{"below", "root", "underMiddle", "middle", "above"}));

  // Global z lifts a node over everything with a lower one; the rest keep their order.
  below->setGlobalZOrder(1);
  EXPECT_EQ(drawOrder(root),
            (std::vector<std::string>{"root", "underMiddle", "middle", "above", "below"}));

  // A hidden node is not drawn, nor is anything below it.
  middle->setVisible(false);
  EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "above", "below"}));
  // With hidden nodes included, middle and its child take the places they had before.
  EXPECT_EQ(drawOrder(root, true),
            (std::vector<std::string>{"root", "underMiddle", "middle", "above", "below"}));
}

TEST_F(NodeTreeTest, DrawStateCarriesWorldTransformAndCascade) {
  Node* root = named("root");
  root->setPosition(10, 20);
  root->setOpacity(128);
  Node* child = named("child");
  child->setPosition(5, 5);
  child->setOpacity(128);
  root->addChild(child);
  DrawList list;
  list.build(root);
  ASSERT_EQ(list.items().size(), 2u);
  // Item 0 is the root: a child at z 0 is drawn after its parent.
  const DrawState& state = list.items()[1].state;
  const Vec2 origin = state.world.apply({0, 0});
  EXPECT_FLOAT_EQ(origin.x, 15);
  EXPECT_FLOAT_EQ(origin.y, 25);
  EXPECT_EQ(state.opacity, child->getDisplayedOpacity());
  // 128 * 128 / 255 = 64.25, kept as 64.
  EXPECT_EQ(state.opacity, 64);
}

TEST_F(NodeTreeTest, NameLookups) {
  Node* root = named("root");
  Node* first = named("x");
  Node* deep = named("deep");
  root->addChild(first, 5);
  root->addChild(named("x"), 0);  // drawn earlier, but added later
  first->addChild(deep);
  EXPECT_EQ(root->getChildByName("x"), first);
  // getChildByName looks at direct children only; the search below goes deeper and also counts the
  // node it starts from.
  EXPECT_EQ(root->getChildByName("deep"), nullptr);
  EXPECT_EQ(root->findDescendantByName("deep"), deep);
  EXPECT_EQ(root->findDescendantByName("root"), root);
  EXPECT_EQ(root->findDescendantByName("nothing"), nullptr);
  root->addChild(named("tagged"), 0, 7);
  EXPECT_EQ(root->getChildByTag(7)->getName(), "tagged");
}

TEST_F(NodeTreeTest, ChildWithParentIsNotAddedTwice) {
  Node* a = named("a");
  Node* b = named("b");
  Node* child = named("child");
  a->addChild(child);
  // A child that already has a parent is refused and stays where it was, not moved.
  b->addChild(child);
  EXPECT_EQ(child->getParent(), a);
  EXPECT_EQ(b->getChildrenCount(), 0u);
  b->addChild(nullptr);
  EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, ParentKeepsChildrenAlive) {
  RefPtr<Node> child(Node::create());
  {
    RefPtr<Node> parent(Node::create());
    parent->addChild(child.get());
    EXPECT_EQ(child->getReferenceCount(), 3u);  // ours, the parent's, the pool's
    // The frame drains the pool, which held the parent too; without it the parent would outlive
    // the block.
    headless.frames(1);
    EXPECT_EQ(child->getReferenceCount(), 2u);
  }
  // The parent's destruction lets go of the child.
  EXPECT_EQ(child->getReferenceCount(), 1u);
  EXPECT_EQ(child->getParent(), nullptr);
}

}  // namespace
}  // namespace bw
