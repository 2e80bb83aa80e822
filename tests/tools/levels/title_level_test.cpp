#include "title_level.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace obb::levels {
namespace {

using CellSet = std::set<std::pair<int, int>>;

// The cells reachable from the first one through shared edges.
CellSet reachable(const CellSet& cells) {
  CellSet seen;
  std::vector<std::pair<int, int>> todo{*cells.begin()};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    if (!cells.count({x, y}) || !seen.insert({x, y}).second)
      continue;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return seen;
}

// A letter that falls apart is drawn as loose cells and moves as one, which is how a "B" once
// read as "E:".
TEST(TitleLevel, EveryLetterIsOneEdgeConnectedPieceAndNoneOverlap) {
  const puzzle::LevelFile level = title_level();
  ASSERT_TRUE(level.polyominos);
  ASSERT_EQ(level.polyominos->size(), 17u);
  CellSet taken;
  for (std::size_t id = 0; id < level.polyominos->size(); ++id) {
    const puzzle::LevelPiece& piece = (*level.polyominos)[id];
    EXPECT_EQ(piece.poly_id, static_cast<int>(id));
    CellSet cells;
    for (const Cell& c : piece.tiles) {
      EXPECT_TRUE(cells.insert({c.x, c.y}).second);
      EXPECT_TRUE(taken.insert({c.x, c.y}).second) << "letter " << id << " overlaps another";
      EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x < *level.grid_size && c.y < *level.grid_size);
    }
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(reachable(cells), cells) << "letter " << id << " is not one piece";
  }
}

}  // namespace
}  // namespace obb::levels
