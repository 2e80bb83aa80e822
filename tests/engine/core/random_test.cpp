// Seeded generators give the same numbers everywhere, and stay in their ranges.
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

namespace obb {
namespace {

TEST(Random, FloatsComeFromTheRawBits) {
  // The first output of mt19937_64 with its default seed is fixed by the C++ standard.
  RandomGenerator g(5489);
  EXPECT_EQ(g.randf(), static_cast<double>(14514284786278117030ull >> 11) * 0x1.0p-53);
}

TEST(Random, SameSeedSameSequence) {
  RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const double x = a.randf_range(-10, 10);
    EXPECT_EQ(x, b.randf_range(-10, 10));
    differs = differs || x != c.randf_range(-10, 10);
  }
  EXPECT_TRUE(differs);

  seed_global(7);
  const int first = randi_range(0, 1000000);
  seed_global(7);
  EXPECT_EQ(randi_range(0, 1000000), first);
}

TEST(Random, RangesHoldAndBothEndsOccur) {
  RandomGenerator g(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const double f = g.randf();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    const double r = g.randf_range(300, 800);
    ASSERT_GE(r, 300.0);
    ASSERT_LT(r, 800.0);
    const int k = g.randi_range(3, -2);  // either order
    ASSERT_GE(k, -2);
    ASSERT_LE(k, 3);
    seen.insert(k);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(g.randi_range(5, 5), 5);
  const int big = g.randi_range(INT32_MIN, INT32_MAX);  // the full span does not overflow
  EXPECT_GE(big, INT32_MIN);
}

}  // namespace
}  // namespace obb
