// Which triangles may colour a pixel of a target sampled at pixel centres: those whose inside, or
// a margin of 1/16 pixel around it, holds a centre (x + 0.5, y + 0.5).
#include "engine/pixel_coverage.h"

#include <gtest/gtest.h>

#include <limits>

namespace obb {
namespace {

TEST(PixelCoverage, OnlyTrianglesFarFromEveryPixelCentreAreFound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    Vec2 a, b, c;
    bool covers;
  } cases[] = {
      {"a centre inside", {0, 0}, {1, 0}, {0, 1}, true},
      {"between two rows of centres", {0, 0.6}, {20, 0.6}, {0, 1.4}, false},
      {"a thin line through a row of centres", {0, 0.45}, {20, 0.45}, {0, 0.55}, true},
      {"a centre just outside, within the margin", {0.55, 0}, {0.9, 0}, {0.55, 1}, true},
      {"a centre farther than the margin", {0.6, 0}, {0.9, 0}, {0.6, 1}, false},
      {"a centre in its box but beyond its long edge", {0, 0}, {0.9, 0}, {0, 0.9}, false},
      {"a sliver along a diagonal, between the centres", {0.2, 0.6}, {3.6, 4.0}, {3.8, 4.0}, false},
      {"the other winding of that sliver", {0.2, 0.6}, {3.8, 4.0}, {3.6, 4.0}, false},
      {"no area, its box holding a centre", {0, 0.5}, {2, 0.5}, {1, 0.5}, true},
      {"large: kept untested", {-100, -100}, {300, 0.6}, {-100, 0.6}, true},
      {"a position that is not a number", {nan, 0}, {1, 0}, {0, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(may_cover_a_pixel(c.a, c.b, c.c), c.covers);
  }
}

}  // namespace
}  // namespace obb
