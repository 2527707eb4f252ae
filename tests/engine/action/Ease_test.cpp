/*
 * Samples the easing curves as plain functions from elapsed fraction to progress fraction, one
 * table row per curve and time.
 */
#include "action/Ease.h"

#include <gtest/gtest.h>

#include <functional>

namespace bw {
namespace {

TEST(Easing, CurvesStartAtZeroEndAtOneAndBendBetween) {
  const struct {
    const char* name;
    std::function<float(float)> curve;
    float t;
    float expected;
  } cases[] = {
      {"cubic in-out, quarter", easing::cubicInOut, 0.25f, 0.0625f},
      {"cubic in-out, half", easing::cubicInOut, 0.5f, 0.5f},
      {"cubic in-out, three quarters", easing::cubicInOut, 0.75f, 0.9375f},
      {"back out, half (overshoots)", easing::backOut, 0.5f, 1.0876975f},
      {"back out, 0.2", easing::backOut, 0.2f, 0.7058022f},
      {"bounce in-out, quarter", easing::bounceInOut, 0.25f, 0.1171875f},
      {"bounce in-out, half", easing::bounceInOut, 0.5f, 0.5f},
      {"bounce in-out, three quarters", easing::bounceInOut, 0.75f, 0.8828125f},
      {"bounce in-out, 0.9 (after the first bounce)", easing::bounceInOut, 0.9f, 0.97f},
  };
  for (const auto& c : cases) {
    // Both ends must be exact, while the samples in between allow 1e-5 for float rounding: cubic
    // in-out at 0.25 gives 4 * 0.25^3 = 0.0625, and back out at 0.5 is past 1 yet must end on
    // exactly 1.
    EXPECT_EQ(c.curve(0), 0.0f) << c.name;
    EXPECT_EQ(c.curve(1), 1.0f) << c.name;
    EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name;
  }
}

}  // namespace
}  // namespace bw
