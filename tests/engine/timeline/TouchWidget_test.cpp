/*
 * Sends synthetic touches through a headless director and checks which ones a TouchWidget reports
 * and which pass to a scene-wide listener beneath it. The fixture collects the reported event
 * types in order and counts the touches that begin on the lower listener, so a test can check both
 * sides of one tap. The last test does without the fixture: it loads a scene file and taps a
 * button found there by name.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneTestSupport.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/HeadlessDirector.h"
#include "timeline/SceneFile.h"
#include "ui/TouchWidget.h"

namespace bw {
namespace {

using Type = TouchWidget::TouchEventType;

// A 50 x 40 widget centred on (100, 100) in a running scene, and a scene-wide listener below it
// that claims whatever reaches it.
class TouchWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    headless.director().runWithScene(scene);
    widget = TouchWidget::create();
    widget->setContentSize({50, 40});
    widget->setPosition(100, 100);
    scene->addChild(widget, 1);
    widget->addTouchEventListener([this](Ref* sender, Type type) {
      EXPECT_EQ(sender, widget);
      events.push_back(type);
    });
    widget->setTouchEnabled(true);

    auto* below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [this](Touch*, Event*) {
      ++belowBegan;
      return true;
    };
    // Scene-graph priority asks nodes higher in the scene first, so the widget, a child of the
    // scene, gets each touch before this listener does.
    headless.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, scene);
  }

  test::HeadlessDirector headless;
  Scene* scene = nullptr;
  TouchWidget* widget = nullptr;
  std::vector<Type> events;
  int belowBegan = 0;
};

TEST_F(TouchWidgetTest, ReportsEveryEventOfATouchThatBeginsInside) {
  // The box spans x 75..125 and y 80..120, so the touch starts inside near the upper right corner.
  headless.touchDown(0, {120, 115});
  headless.touchMove(0, {400, 400});  // moving out still belongs to the widget
  headless.touchUp(0, {400, 400});
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Ended}));
  EXPECT_EQ(belowBegan, 0);  // swallowed

  events.clear();
  Director& director = headless.director();
  // A cancel is dispatched by hand, with the design point converted to the UI coordinates a Touch
  // is created from.
  RefPtr<Touch> touch(Touch::create(3, director.convertToUI({80, 85})));
  director.getEventDispatcher().dispatchTouch(TouchPhase::Began, touch.get());
  director.getEventDispatcher().dispatchTouch(TouchPhase::Cancelled, touch.get());
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Canceled}));
}

TEST_F(TouchWidgetTest, LeavesTouchesOutsideItsBoxToOthers) {
  headless.tap({130, 100});  // just right of the box
  headless.tap({100, 125});  // just above it
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(belowBegan, 2);
  // The box follows the widget's world transform.
  widget->setScale(2);
  // At scale 2 the box is 100 x 80 and spans x 50..150, so the point that missed at x 130 now
  // hits.
  headless.tap({130, 100});
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Ended}));
}

TEST_F(TouchWidgetTest, IgnoresTouchesWhileDisabledOrHidden) {
  widget->setTouchEnabled(false);
  headless.tap({100, 100});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(belowBegan, 1);

  // Touch is switched back on first, so that being hidden is the one thing that can stop the next
  // tap.
  widget->setTouchEnabled(true);
  widget->setVisible(false);
  headless.tap({100, 100});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(belowBegan, 2);

  widget->setVisible(true);
  headless.tap({100, 100});
  EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Ended}));
  EXPECT_EQ(belowBegan, 2);
}

TEST(TouchWidgetSceneTest, ButtonsFromASceneFileReportTouches) {
  test::useSceneFixtures();
  test::HeadlessDirector headless;
  Scene* scene = Scene::create();
  headless.director().runWithScene(scene);
  Node* level = SceneFile::createNode("fx_level.csb");
  ASSERT_NE(level, nullptr);
  scene->addChild(level);
  auto* button = dynamic_cast<TouchWidget*>(level->getChildByName("btn1"));
  ASSERT_NE(button, nullptr);
  int reported = 0;
  button->addTouchEventListener([&](Ref*, Type) { ++reported; });
  // A tap inside counts twice, for Began and Ended. The area ends at x 850, so the tap at 860
  // leaves the count at 2.
  headless.tap({840, 110});  // the 100 x 50 area centred on (800, 100)
  EXPECT_EQ(reported, 2);
  headless.tap({860, 110});
  EXPECT_EQ(reported, 2);
}

}  // namespace
}  // namespace bw
