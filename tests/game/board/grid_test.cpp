/*
 * Pins the arithmetic that sizes a square board for a screen and maps between screen points and
 * cells. The expected results are exact, so the rounding and truncation rules are part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include "board/board_fit.h"

namespace obb {
namespace {

struct FitCase {
  Vec2 screen;
  int grid_size;
  double cell_size;
  Vec2 offset;
};

TEST(BoardFit, FitsByWidthAndCentresOnHeight) {
  // For six cells, 720 less two 40 px margins is 640, and 640 / 6 rounds to 107; the board is then
  // 642 px high, so its top is (1280 - 642) / 2 = 319.
  const FitCase cases[] = {
      {{720, 1280}, 5, 128, {40, 320}},  {{720, 1280}, 6, 107, {40, 319}},
      {{720, 1280}, 7, 91, {40, 322}},   {{720, 1280}, 8, 80, {40, 320}},
      {{720, 1280}, 12, 53, {40, 322}},  {{720, 1280}, 30, 21, {40, 325}},
      {{1280, 720}, 8, 150, {40, -240}},  // landscape: fitted by width, overflowing the height
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.grid_size);
    const auto fit = fit_board_to_screen(c.screen, c.grid_size, 40.0);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->cell_size, c.cell_size);
    EXPECT_EQ(fit->grid_offset, c.offset);
  }
}

TEST(BoardFit, RefusesBoardSizesOutsideTheAcceptedRange) {
  for (int size : {0, -3, 65, 100000}) {
    EXPECT_FALSE(fit_board_to_screen({720, 1280}, size, 40.0).has_value()) << size;
  }
  // Both ends of the range, 1 and 64, are accepted.
  EXPECT_TRUE(fit_board_to_screen({720, 1280}, 1, 40.0).has_value());
  EXPECT_TRUE(fit_board_to_screen({720, 1280}, 64, 40.0).has_value());
}

TEST(BoardFit, PointToCellTruncatesTowardZero) {
  const Vec2 offset{40, 320};
  struct {
    Vec2 point;
    Cell cell;
  } cases[] = {
      {{30, 320 + 3 * 80 + 5}, {0, 3}},  // 10 px left of the board: still column 0
      {{-40, 330}, {-1, 0}},             // one whole cell to the left
      {{40 + 640, 330}, {8, 0}},         // on the right edge: off the board
      {{40 + 639.9, 320 + 639.9}, {7, 7}},
      {{1e300, -1e300}, {1 << 30, -(1 << 30)}},
  };
  // Huge coordinates are limited to 2^30 either way, so the cell still fits an int.
  for (const auto& c : cases)
    EXPECT_EQ(point_to_cell(c.point, 80, offset), c.cell);
  EXPECT_EQ(cell_to_center({2, 3}, 80, offset), Vec2(40 + 200, 320 + 280));
  EXPECT_EQ(cell_to_center({-1, 0}, 80, offset), Vec2(0, 360));
}

}  // namespace
}  // namespace obb
