// Where the playfield meets the rest of the picture: the black cells under the full-screen
// backgrounds, the black rectangles around the playfield gradient, the border that leaves out
// barrier cells, and the black lines that cover the border along barrier cells.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/canvas.h"
#include "obb/types.h"

namespace obb {

// The board's geometry as these layers need it.
struct BoardFrame {
  int grid_size = 8;
  double cell_size = 80.0;
  Vec2 grid_offset{60.0, 200.0};

  double side() const { return grid_size * cell_size; }
  Rect2 playfield() const { return {grid_offset, {side(), side()}}; }
};

struct BorderSegment {
  Vec2 start;  // smaller coordinate first
  Vec2 end;
};

// The border segment of cell k on each edge, in the order left, right, top, bottom.
enum class BoardEdge { left, right, top, bottom };
inline constexpr BoardEdge BOARD_EDGES[] = {BoardEdge::left, BoardEdge::right, BoardEdge::top,
                                            BoardEdge::bottom};
Cell edge_cell(const BoardFrame& board, BoardEdge edge, int k);
BorderSegment edge_segment(const BoardFrame& board, BoardEdge edge, int k);

// A point is a junction when it ends more than one of the segments, or (with a board) when it is
// a corner of the playfield. Coordinates within 1 px count as equal.
bool is_junction_point(Vec2 p, std::span<const BorderSegment> segments,
                       const std::optional<BoardFrame>& board);

// Every cell that no barrier covers, filled black.
void draw_non_barrier_tiles_black(Canvas& canvas, const BoardFrame& board,
                                  std::span<const Cell> barrier_cells);

// Black rectangles around the playfield: top and bottom the full width, left and right only the
// playfield's height; each only when it has room.
void draw_masking_rectangles(Canvas& canvas, Rect2 playfield, Vec2 screen);

// The board's border, cell by cell, leaving out the cells that barriers cover.
void draw_selective_border(Canvas& canvas, const BoardFrame& board,
                           std::span<const Cell> barrier_cells, double line_width, Color color);

// Black lines over the border along barrier cells, one continuous run per stretch of barrier.
void draw_barrier_edge_masks(Canvas& canvas, const BoardFrame& board,
                             std::span<const Cell> barrier_cells, double line_width);

}  // namespace obb
