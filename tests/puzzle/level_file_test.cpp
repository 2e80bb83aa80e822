#include <gtest/gtest.h>

#include <climits>

#include "puzzle/level_file.h"

namespace obb::puzzle {
namespace {

TEST(LevelFile, RowsAtTheEndsOfTheIntRangeStayOffTheBoardWithoutOverflow) {
  const std::string text =
      R"({"grid_size": 4, "polyominos": [)"
      R"({"tiles": [[0, -2147483648]], "piece_type": "MOVABLE", "poly_id": 0},)"
      R"({"tiles": [[1, 2147483647]], "piece_type": "MOVABLE", "poly_id": 1}]})";
  const std::optional<LevelFile> level = parse_level_file(text);
  ASSERT_TRUE(level);
  ASSERT_EQ(level->pieces.size(), 2u);
  // Flipped rows would be 2147483651 and -2147483644: held at the range's ends, off any board.
  EXPECT_EQ(level->pieces[0].tiles[0], (Cell{0, INT_MAX}));
  EXPECT_EQ(level->pieces[1].tiles[0], (Cell{1, INT_MIN + 4}));
}

}  // namespace
}  // namespace obb::puzzle
