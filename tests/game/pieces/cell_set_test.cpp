#include "pieces/cell_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace obb {
namespace {

// A compact piece is held in a table over its box, cells far apart in a sorted list; both answer
// alike, repeated cells count once and cells off the box are absent.
TEST(CellSet, CompactAndScatteredCellsAnswerAlike) {
  const std::vector<std::vector<Cell>> pieces{
      {{2, 3}, {3, 3}, {3, 4}, {2, 3}},
      {{2, 3}, {3, 3}, {3, 4}, {2, 3}, {1000000, -1000000}},
  };
  for (const auto& cells : pieces) {
    SCOPED_TRACE(cells.size());
    const CellSet set(cells);
    EXPECT_EQ(set.size(), cells.size() - 1);
    for (Cell c : cells) {
      ASSERT_TRUE(set.contains(c));
      EXPECT_EQ(set[set.index_of(c)], c);
    }
    for (Cell c : {Cell{2, 4}, Cell{1, 3}, Cell{4, 3}, Cell{3, 5}, Cell{3, 2}, Cell{-5, 3}})
      EXPECT_FALSE(set.contains(c));
    EXPECT_EQ(set.index_of({2, 4}), set.size());
  }
  EXPECT_FALSE(CellSet(std::vector<Cell>{}).contains({0, 0}));
}

}  // namespace
}  // namespace obb
