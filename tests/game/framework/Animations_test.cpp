#include <gtest/gtest.h>

#include "base/Settings.h"
#include "framework/Animations.h"
#include "framework/SceneFactory.h"
#include "scene/Node.h"
#include "support/HeadlessDirector.h"

namespace {

// The smallest screen of the framework chain.
class PlainScreen : public Animations {
 public:
  bool init() override { return bw::Layer::init(); }
};

struct QuadrantCase {
  bw::Vec2 q;
  int expected;
};

TEST(Animations, QuadrantOfAPointAroundAnother) {
  PlainScreen* screen = createScreen<PlainScreen>();
  const bw::Vec2 p{100, 100};
  const QuadrantCase cases[] = {
      {{150, 150}, 1}, {{50, 150}, 2},  {{50, 50}, 3},   {{150, 50}, 4},
      {{100, 150}, 0}, {{150, 100}, 0}, {{100, 100}, 0}, {{100, 50}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(screen->getQuardent(p, c.q), c.expected) << c.q.x << "," << c.q.y;
  }
}

struct EyeCase {
  bw::Vec2 touch;
  bw::Vec2 expected;
};

TEST(Animations, EyeFollowsTheTouchUpToItsReach) {
  bw::test::HeadlessDirector director;
  PlainScreen* screen = createScreen<PlainScreen>();
  bw::Node* eye = bw::Node::create();
  screen->addChild(eye);
  // The eye's reference point is its position carried through its own world transform:
  // (480, 320) for an eye at (240, 160) in an unmoved layer.
  eye->setPosition(240, 160);  // reference point (480, 320): the middle of the screen
  const bw::Vec2 eyeRest{240, 160};
  const EyeCase table[] = {
      {{960, 640}, {243, 163}},  // full reach right and up
      {{0, 0}, {237, 157}},      // full reach left and down
      {{720, 480}, {241.5f, 161.5f}},
      {{480, 600}, {240, 160}},  // straight above: rests
  };
  for (const auto& c : table) {
    eye->setPosition(240, 160);
    screen->iMover(3, eye, eyeRest, c.touch);
    EXPECT_NEAR(eye->getPosition().x, c.expected.x, 1e-3) << c.touch.x << "," << c.touch.y;
    EXPECT_NEAR(eye->getPosition().y, c.expected.y, 1e-3) << c.touch.x << "," << c.touch.y;
  }
}

TEST(Animations, ChildRectFollowsAMovedParent) {
  PlainScreen* screen = createScreen<PlainScreen>();
  bw::Node* panel = bw::Node::create();
  panel->setContentSize({300, 400});
  bw::Node* item = bw::Node::create();
  item->setContentSize({40, 30});
  item->setPosition(68, 441);
  panel->addChild(item);
  const bw::Rect unmoved = screen->getChildRect(panel, item);
  EXPECT_EQ(unmoved, item->getBoundingBox());
  panel->setPosition(500, -100);
  const bw::Rect moved = screen->getChildRect(panel, item);
  EXPECT_FLOAT_EQ(moved.origin.x, 568);
  EXPECT_FLOAT_EQ(moved.origin.y, 341);
  EXPECT_FLOAT_EQ(moved.size.width, 40);
  EXPECT_FLOAT_EQ(moved.size.height, 30);
}

}  // namespace
