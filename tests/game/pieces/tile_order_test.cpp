/*
 * Checks the sequence normalize_tile_order gives a list of cells in place, and the centre of a
 * cell list, which is (0, 0) for an empty one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pieces/tile_order.h"

namespace obb {
namespace {

// Distance picks only the first tile: in the T-shaped case (1, 1) is nearer the centre than (0,
// 0), yet comes last by angle.
TEST(TileOrder, NearestTheCentreFirstThenByAngleFromTheLeft) {
  struct {
    std::vector<Cell> in;
    std::vector<Cell> out;
  } cases[] = {
      {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}},
      {{{0, 0}, {0, 1}}, {{0, 0}, {0, 1}}},
      {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {{1, 0}, {0, 0}, {2, 0}, {1, 1}}},
      {{{5, 5}}, {{5, 5}}},
  };
  for (auto& c : cases) {
    normalize_tile_order(c.in);
    EXPECT_EQ(c.in, c.out);
  }
}

TEST(TileOrder, OrderDoesNotDependOnInputOrderForTheExamples) {
  std::vector<Cell> t{{1, 1}, {2, 0}, {1, 0}, {0, 0}};
  normalize_tile_order(t);
  EXPECT_EQ(t, (std::vector<Cell>{{1, 0}, {0, 0}, {2, 0}, {1, 1}}));
  EXPECT_EQ(tiles_center({}), Vec2(0, 0));
  EXPECT_EQ(tiles_center({{0, 0}, {3, 1}}), Vec2(1.5, 0.5));
}

}  // namespace
}  // namespace obb
