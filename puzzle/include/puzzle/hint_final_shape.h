// The final-shape hint: where the pieces lie once the level's primary solution has been played, and
// the edges that outline those cells.
#pragma once

#include <vector>

#include "puzzle/board.h"

namespace obb::puzzle {

// The primary solution's moves (board directions) replayed on the initial board with one alias
// map, moves whose id is not on the board skipped; then the cells of every piece left, one list
// after the other in board order.
std::vector<Cell> final_shape_cells(const Board& initial, const std::vector<Move>& moves);

// One side of a cell, between two corner points in cell units: the point (x, y) is the top-left
// corner of cell (x, y).
struct OutlineEdge {
  Cell from;
  Cell to;
  bool operator==(const OutlineEdge&) const = default;
};

// For each cell in turn, its top, right, bottom and left side when the cell across that side is
// not in the list; sides run clockwise on screen.
std::vector<OutlineEdge> perimeter_edges(const std::vector<Cell>& cells);

}  // namespace obb::puzzle
