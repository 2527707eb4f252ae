// How the 960 x 640 design area lands on frames of other shapes: drawn offscreen, read back pixel
// by pixel, and the same transform taken back from a pixel to a design point (a mouse position).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Pictures.h"
#include "render/FrameLayout.h"
#include "render/Renderer.h"
#include "render/View.h"

namespace bw {
namespace {

constexpr Color4B kBackground{200, 150, 100, 255}, kLeftEdge{40, 200, 60, 255},
    kRightEdge{60, 80, 220, 255}, kMarker{250, 250, 20, 255};
// The marker: a 200 x 200 point square at design (100, 100).
constexpr float kMarkerX = 100, kMarkerY = 100, kMarkerSide = 200;

// The scene as a test card: a background, 10-point strips of their own colour at the left and
// right edges, a square marker.
test::Frame drawCard(View& view) {
  Renderer& renderer = *view.getRenderer();
  const AffineTransform identity = AffineTransform::identity();
  renderer.beginFrame(kBackground);
  renderer.drawRect(Rect(0, 0, 10, 640), identity, kLeftEdge);
  renderer.drawRect(Rect(950, 0, 10, 640), identity, kRightEdge);
  renderer.drawRect(Rect(kMarkerX, kMarkerY, kMarkerSide, kMarkerSide), identity, kMarker);
  renderer.endFrame();
  return test::Frame::read(renderer);
}

// Pixels of the marker's colour along a row or a column through (x, y).
int runOfMarker(const test::Frame& frame, int x, int y, bool alongRow) {
  int count = 0;
  const int length = alongRow ? frame.width : frame.height;
  for (int i = 0; i < length; ++i) {
    if (test::near(alongRow ? frame.at(i, y) : frame.at(x, i), kMarker)) ++count;
  }
  return count;
}

// What a bar beside the picture shows: the picture's edge colour, a little darker.
Color4B barOf(const Color4B& edge) {
  auto shade = [](uint8_t channel) {
    return static_cast<uint8_t>(std::lround(channel * (255.0 - 48.0) / 255.0));
  };
  return {shade(edge.r), shade(edge.g), shade(edge.b), 255};
}

struct Shape {
  int width, height;
  ResolutionPolicy policy;
  // Where the design area lands, in frame pixels.
  int contentX, contentY, contentWidth, contentHeight;
};

class FrameFitTest : public ::testing::TestWithParam<Shape> {};

TEST_P(FrameFitTest, TheDesignAreaKeepsItsShapeAndMousePositionsMapBack) {
  const Shape shape = GetParam();
  RefPtr<View> view(View::createOffscreen("fit", shape.width, shape.height));
  ASSERT_TRUE(view);
  view->setDesignResolutionSize(960, 640, shape.policy);
  const test::Frame frame = drawCard(*view);
  ASSERT_EQ(frame.width, shape.width);
  ASSERT_EQ(frame.height, shape.height);

  const float scaleX = static_cast<float>(shape.contentWidth) / 960.0f;
  const float scaleY = static_cast<float>(shape.contentHeight) / 640.0f;
  EXPECT_FLOAT_EQ(view->getScaleX(), scaleX);
  EXPECT_FLOAT_EQ(view->getScaleY(), scaleY);

  // The marker's centre, in frame pixels, from the layout the shape should have.
  const int centreX = shape.contentX + static_cast<int>((kMarkerX + kMarkerSide / 2) * scaleX);
  const int centreY = shape.contentY + shape.contentHeight -
                      static_cast<int>((kMarkerY + kMarkerSide / 2) * scaleY);
  EXPECT_PIXEL_NEAR(frame, centreX, centreY, kMarker, 2);
  // Its size in pixels, across and down: equal under the uniform fit, however wide the frame.
  EXPECT_NEAR(runOfMarker(frame, centreX, centreY, true), kMarkerSide * scaleX, 1.0);
  EXPECT_NEAR(runOfMarker(frame, centreX, centreY, false), kMarkerSide * scaleY, 1.0);

  // The bars continue the picture's own edge columns (or rows), a little darker.
  const int middleX = shape.width / 2, middleY = shape.height / 2;
  if (shape.contentX > 0) {
    const int lastColumn = shape.contentX + shape.contentWidth - 1;
    EXPECT_PIXEL_NEAR(frame, shape.contentX + 2, middleY, kLeftEdge, 2);
    EXPECT_PIXEL_NEAR(frame, shape.contentX / 2, middleY, barOf(kLeftEdge), 2);
    EXPECT_PIXEL_NEAR(frame, shape.width - 1 - shape.contentX / 2, middleY,
                      barOf(frame.at(lastColumn, middleY)), 2);
  }
  if (shape.contentY > 0) {
    const int lastRow = shape.contentY + shape.contentHeight - 1;
    EXPECT_PIXEL_NEAR(frame, middleX, shape.contentY / 2, barOf(frame.at(middleX, shape.contentY)),
                      2);
    EXPECT_PIXEL_NEAR(frame, middleX, shape.height - 1 - shape.contentY / 2,
                      barOf(frame.at(middleX, lastRow)), 2);
    EXPECT_PIXEL_NEAR(frame, 5, shape.contentY / 2, barOf(kLeftEdge), 2);
  }

  // A mouse at the marker's centre pixel is at the marker's centre in design points; the round
  // trip comes back to the same pixel.
  const Vec2 design =
      view->viewToDesign({static_cast<float>(centreX) + 0.5f, static_cast<float>(centreY) + 0.5f});
  EXPECT_NEAR(design.x, kMarkerX + kMarkerSide / 2, 1.0 / scaleX + 0.01);
  EXPECT_NEAR(design.y, kMarkerY + kMarkerSide / 2, 1.0 / scaleY + 0.01);
  const Vec2 back = view->designToView(design);
  EXPECT_NEAR(back.x, centreX + 0.5f, 0.01);
  EXPECT_NEAR(back.y, centreY + 0.5f, 0.01);
  // The picture's corners are the design area's corners; the bars lie outside it.
  const Vec2 topLeft =
      view->viewToDesign({static_cast<float>(shape.contentX), static_cast<float>(shape.contentY)});
  EXPECT_NEAR(topLeft.x, 0, 0.01);
  EXPECT_NEAR(topLeft.y, 640, 0.01);
  if (shape.contentX > 0) {
    EXPECT_LT(view->viewToDesign({1, 1}).x, 0);
  }
  if (shape.contentY > 0) {
    EXPECT_GT(view->viewToDesign({1, 1}).y, 640);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrameFitTest,
                         ::testing::Values(
                             // Wider than the design (16:9): bars left and right.
                             Shape{1920, 1080, ResolutionPolicy::ShowAll, 150, 0, 1620, 1080},
                             // A phone's 20:9 screen shown on the desktop.
                             Shape{2400, 1080, ResolutionPolicy::ShowAll, 390, 0, 1620, 1080},
                             // The design's own shape at twice its size: no bars.
                             Shape{1920, 1280, ResolutionPolicy::ShowAll, 0, 0, 1920, 1280},
                             // Taller than the design: bars above and below.
                             Shape{1000, 1000, ResolutionPolicy::ShowAll, 0, 166, 1000, 667},
                             // The phone's exact fit fills a 16:9 frame, stretched.
                             Shape{1920, 1080, ResolutionPolicy::ExactFit, 0, 0, 1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& param) {
                           return std::to_string(param.param.width) + "x" +
                                  std::to_string(param.param.height) +
                                  (param.param.policy == ResolutionPolicy::ShowAll ? "Uniform"
                                                                                   : "Exact");
                         });

// A window drawing in software draws at a whole multiple of the design size, never more than it
// shows, and scales that once into place.
TEST(FrameFitTest, DrawingAtAWholeScaleKeepsTheContentAndDrawsFewerPixels) {
  struct Case {
    int width, height, drawWidth, drawHeight, contentWidth, contentHeight;
  };
  for (const Case& c :
       {Case{1920, 1080, 960, 640, 1620, 1080}, Case{2560, 1440, 1920, 1280, 2160, 1440},
        Case{1920, 1280, 1920, 1280, 1920, 1280}, Case{800, 600, 800, 533, 800, 533},
        Case{960, 640, 960, 640, 960, 640}}) {
    const FrameLayout layout = FrameLayout::compute(c.width, c.height, Size(960, 640), true, true);
    EXPECT_EQ(layout.drawWidth, c.drawWidth) << c.width << "x" << c.height;
    EXPECT_EQ(layout.drawHeight, c.drawHeight) << c.width << "x" << c.height;
    EXPECT_EQ(layout.contentWidth, c.contentWidth) << c.width << "x" << c.height;
    EXPECT_EQ(layout.contentHeight, c.contentHeight) << c.width << "x" << c.height;
  }
}

TEST(FrameFitTest, ChangingTheFrameSizeLaysTheDesignAreaOutAgain) {
  RefPtr<View> view(View::createOffscreen("resized", 960, 640));
  ASSERT_TRUE(view);
  view->setDesignResolutionSize(960, 640, ResolutionPolicy::ShowAll);
  view->setFrameSize(1920, 1080);
  test::Frame frame = drawCard(*view);
  ASSERT_EQ(frame.width, 1920);
  EXPECT_PIXEL_NEAR(frame, 75, 540, barOf(kLeftEdge), 2);
  view->setFrameSize(960, 640);
  frame = drawCard(*view);
  ASSERT_EQ(frame.width, 960);
  EXPECT_PIXEL_NEAR(frame, 5, 320, kLeftEdge, 2);
  EXPECT_PIXEL_NEAR(frame, 200, 440, kMarker, 2);
}

}  // namespace
}  // namespace bw
