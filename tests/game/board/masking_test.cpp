/*
 * Checks the drawing that covers parts of the board, its border and its surroundings, by recording
 * draw commands in a list and comparing their order, count and coordinates. Barrier cells on the
 * board's edge get black lines where the border leaves them out, and the two meet at ends shifted
 * by half the border width, 3 px. Commands accumulate in a list from call to call.
 */
#include "board/masking.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "draw_commands.h"
#include "obb/color_mix.h"

namespace obb {
namespace {

// The playfield is 640 px square, so its edges lie at x = 40 and 680 and at y = 320 and 960.
const BoardFrame BOARD{8, 80.0, {40.0, 320.0}};

using test::commands_of;

TEST(Masking, EdgeMasksWorkedExample) {
  DrawList list;
  Canvas canvas(list);
  const std::vector<Cell> left_pair{{0, 2}, {0, 3}};
  draw_barrier_edge_masks(canvas, BOARD, left_pair, 6.0);
  auto lines = commands_of<draw::Line>(list);
  ASSERT_EQ(lines.size(), 2u);
  // Row 2 spans y = 480 to 560. Its free upper end is drawn back 3 px, to where the lengthened
  // border segment of row 1 ends; its lower end, shared with the next mask, runs 3 px past the
  // joint, so the two overlap from 557 to 563.
  EXPECT_EQ(lines[0].from, Vec2(40, 483));
  EXPECT_EQ(lines[0].to, Vec2(40, 563));
  EXPECT_EQ(lines[1].from, Vec2(40, 557));
  EXPECT_EQ(lines[1].to, Vec2(40, 637));
  for (const auto& l : lines) {
    EXPECT_EQ(l.width, 8.0);
    EXPECT_EQ(l.color, BLACK);
  }

  DrawList corner_list;
  Canvas corner(corner_list);
  const std::vector<Cell> corner_cell{{0, 0}};
  draw_barrier_edge_masks(corner, BOARD, corner_cell, 6.0);
  lines = commands_of<draw::Line>(corner_list);
  ASSERT_EQ(lines.size(), 2u);
  // The end at the board's corner counts as a joint and reaches out to 317; the free end stops at
  // 400 - 3.
  EXPECT_EQ(lines[0].from, Vec2(40, 317));  // left edge first
  EXPECT_EQ(lines[0].to, Vec2(40, 397));
  EXPECT_EQ(lines[1].from, Vec2(37, 320));  // then the top
  EXPECT_EQ(lines[1].to, Vec2(117, 320));
}

TEST(Masking, CellsOffTheBoardChangeNothing) {
  DrawList list;
  Canvas canvas(list);
  const std::vector<Cell> outside{{8, 2}, {0, 9}};
  draw_barrier_edge_masks(canvas, BOARD, outside, 6.0);
  EXPECT_TRUE(list.commands.empty());
  draw_selective_border(canvas, BOARD, outside, 6.0, {0.5, 0.5, 0.5, 1});
  EXPECT_EQ(list.commands.size(), 32u);  // the whole border
  draw_barrier_edge_masks(canvas, BOARD, {}, 6.0);
  // An empty cell list adds nothing, so the count stays at the 4 x 8 border segments.
  EXPECT_EQ(list.commands.size(), 32u);
}

TEST(Masking, SelectiveBorderLeavesOutBarrierCells) {
  DrawList list;
  Canvas canvas(list);
  const Color grey{190 / 255.0, 190 / 255.0, 190 / 255.0, 1};
  const std::vector<Cell> barrier{{0, 3}};
  draw_selective_border(canvas, BOARD, barrier, 6.0, grey);
  const auto lines = commands_of<draw::Line>(list);
  ASSERT_EQ(lines.size(), 31u);
  // The left edge: cells 0..2, then 4..7, each lengthened by 3 px at both ends.
  EXPECT_EQ(lines[0].from, Vec2(40, 317));
  EXPECT_EQ(lines[0].to, Vec2(40, 403));
  EXPECT_EQ(lines[2].to, Vec2(40, 563));
  EXPECT_EQ(lines[3].from, Vec2(40, 637));
  EXPECT_EQ(lines[3].color, grey);
  EXPECT_EQ(lines[3].width, 6.0);
  // The right edge follows at x = 680.
  EXPECT_EQ(lines[7].from, Vec2(680, 317));
}

TEST(Masking, BlackCellsSkipBarriers) {
  DrawList list;
  Canvas canvas(list);
  const std::vector<Cell> barrier{{0, 0}, {7, 7}, {9, 9}};
  draw_non_barrier_tiles_black(canvas, BOARD, barrier);
  const auto rects = commands_of<draw::FillRect>(list);
  // 64 cells less the two barriers on the board; (9, 9) lies off it and takes none away.
  ASSERT_EQ(rects.size(), 62u);
  EXPECT_EQ(rects[0].rect, (Rect2{{40, 400}, {80, 80}}));  // column 0, row 1
  EXPECT_EQ(rects[0].color, BLACK);
}

TEST(Masking, RectanglesAroundThePlayfield) {
  DrawList list;
  Canvas canvas(list);
  draw_masking_rectangles(canvas, BOARD.playfield(), {720, 1280});
  const auto rects = commands_of<draw::FillRect>(list);
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[0].rect, (Rect2{{0, 0}, {720, 320}}));
  EXPECT_EQ(rects[1].rect, (Rect2{{0, 960}, {720, 320}}));
  EXPECT_EQ(rects[2].rect, (Rect2{{0, 320}, {40, 640}}));
  EXPECT_EQ(rects[3].rect, (Rect2{{680, 320}, {40, 640}}));

  // A playfield touching or passing the screen's edges leaves those rectangles out.
  DrawList tight;
  Canvas tight_canvas(tight);
  draw_masking_rectangles(tight_canvas, {{0, -240}, {1200, 1200}}, {1280, 720});
  const auto only = commands_of<draw::FillRect>(tight);
  ASSERT_EQ(only.size(), 1u);
  // Only the right strip is left, 1280 - 1200 = 80 px wide; it keeps the playfield's full height,
  // even above the screen.
  EXPECT_EQ(only[0].rect, (Rect2{{1200, -240}, {80, 1200}}));
}

TEST(Masking, JunctionRule) {
  const std::vector<BorderSegment> segs{{{40, 480}, {40, 560}}, {{40, 560}, {40, 640}}};
  EXPECT_TRUE(is_junction_point({40, 560}, segs, BOARD));
  EXPECT_TRUE(is_junction_point({40.6, 559.5}, segs, BOARD));  // within 1 px
  // Only one segment ends here, and the point is no board corner.
  EXPECT_FALSE(is_junction_point({40, 480}, segs, BOARD));
  EXPECT_TRUE(is_junction_point({40, 320}, {}, BOARD));  // board corner
  EXPECT_FALSE(is_junction_point({40, 320}, {}, std::nullopt));
  EXPECT_TRUE(is_junction_point({680, 960}, {}, BOARD));
}

}  // namespace
}  // namespace obb
