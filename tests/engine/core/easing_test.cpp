// The easing curves against the standard formulas at known points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/easing.h"

namespace obb {
namespace {

// c3 is c1 + 1 so that the Back curve c3*t^3 - c1*t^2 ends at 1. c4 and c5 set the Elastic wave
// length: 0.3 of the time range for In and Out, 0.225 for InOut.
TEST(Easing, KnownPoints) {
  const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1.0;
  const double c4 = 2 * std::numbers::pi / 3, c5 = 2 * std::numbers::pi / 4.5;
  struct Case {
    Trans trans;
    Ease ease;
    double t;
    double expected;
  };
  // InOut has a formula for each half, so Quad, Back and Elastic are tried on both sides of 0.5.
  // For Quad, 2 * 0.25^2 = 0.125, and its mirror at 0.75 is 1 - 0.125 = 0.875.
  const Case cases[] = {
      {Trans::Linear, Ease::In, 0.3, 0.3},
      {Trans::Linear, Ease::InOut, 0.7, 0.7},
      {Trans::Sine, Ease::In, 0.5, 1 - std::cos(std::numbers::pi / 4)},
      {Trans::Sine, Ease::Out, 0.5, std::sin(std::numbers::pi / 4)},
      {Trans::Sine, Ease::InOut, 0.25, -(std::cos(std::numbers::pi * 0.25) - 1) / 2},
      {Trans::Quad, Ease::In, 0.5, 0.25},
      {Trans::Quad, Ease::Out, 0.5, 0.75},
      {Trans::Quad, Ease::InOut, 0.25, 0.125},
      {Trans::Quad, Ease::InOut, 0.75, 0.875},
      {Trans::Quart, Ease::In, 0.5, 0.0625},
      {Trans::Quart, Ease::Out, 0.5, 0.9375},
      {Trans::Quart, Ease::InOut, 0.25, 8 * std::pow(0.25, 4)},
      {Trans::Expo, Ease::In, 0.5, std::pow(2, -5)},
      {Trans::Expo, Ease::Out, 0.5, 1 - std::pow(2, -5)},
      {Trans::Expo, Ease::InOut, 0.25, std::pow(2, -5) / 2},
      {Trans::Back, Ease::In, 0.5, c3 * 0.125 - c1 * 0.25},
      {Trans::Back, Ease::Out, 0.5, 1 + c3 * std::pow(-0.5, 3) + c1 * 0.25},
      {Trans::Back, Ease::InOut, 0.25, (0.25 * ((c2 + 1) * 0.5 - c2)) / 2},
      {Trans::Back, Ease::InOut, 0.75, (0.25 * ((c2 + 1) * -0.5 + c2) + 2) / 2},
      {Trans::Elastic, Ease::In, 0.5, -std::pow(2, -5) * std::sin((5 - 10.75) * c4)},
      {Trans::Elastic, Ease::Out, 0.3, std::pow(2, -3) * std::sin((3 - 0.75) * c4) + 1},
      {Trans::Elastic, Ease::InOut, 0.25, -(std::pow(2, -5) * std::sin((5 - 11.125) * c5)) / 2},
      {Trans::Elastic, Ease::InOut, 0.75, std::pow(2, -5) * std::sin((15 - 11.125) * c5) / 2 + 1},
  };
  for (const Case& c : cases) {
    // The tolerance allows for rounding when the same formula is computed in another order.
    EXPECT_NEAR(ease(c.trans, c.ease, c.t), c.expected, 1e-12)
        << static_cast<int>(c.trans) << "/" << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(Easing, EndsAreExactAndInputIsClamped) {
  for (Trans trans : {Trans::Linear, Trans::Sine, Trans::Quad, Trans::Quart, Trans::Expo,
                      Trans::Back, Trans::Elastic}) {
    for (Ease e : {Ease::In, Ease::Out, Ease::InOut}) {
      // Compared exactly: the Expo In formula alone gives 2^-10, about 0.001, at t = 0, so an
      // animation would not start precisely at its first value.
      EXPECT_EQ(ease(trans, e, 0.0), 0.0);
      EXPECT_EQ(ease(trans, e, 1.0), 1.0);
      EXPECT_EQ(ease(trans, e, -0.5), 0.0);
      EXPECT_EQ(ease(trans, e, 1.5), 1.0);
    }
  }
}

TEST(Easing, BackAndElasticOvershoot) {
  // By the formulas these are about -0.046, 1.046 and 1.25, so callers must accept results outside
  // 0 to 1.
  EXPECT_LT(ease(Trans::Back, Ease::In, 0.2), 0.0);
  EXPECT_GT(ease(Trans::Back, Ease::Out, 0.8), 1.0);
  EXPECT_GT(ease(Trans::Elastic, Ease::Out, 0.1), 1.0);
}

}  // namespace
}  // namespace obb
