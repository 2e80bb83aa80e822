// The board's screen fitting as a pure computation: the board is as wide as the screen less two
// margins, cells are whole pixels, and the board is centred on the whole screen height.
#pragma once

#include <optional>

#include "obb/types.h"

namespace obb {

struct BoardFit {
  double cell_size = 0.0;
  Vec2 grid_offset;
};

// Board sizes a level may have; anything else is unreadable data, not a board.
inline constexpr int MIN_GRID_SIZE = 1;
inline constexpr int MAX_GRID_SIZE = 64;

// The fit for a screen of `screen` pixels; nothing for a board size outside 1..64, so that a bad
// size can never divide by zero or shrink cells to nothing.
std::optional<BoardFit> fit_board_to_screen(Vec2 screen, int grid_size, double margin);

// Cell containing a point, truncating toward zero (a point just left of the board is column 0).
Cell point_to_cell(Vec2 point, double cell_size, Vec2 grid_offset);

// Centre of a cell, for any cell, also one off the board.
Vec2 cell_to_center(Cell cell, double cell_size, Vec2 grid_offset);

}  // namespace obb
