// The pieces of the slide and touch rules that the whole-move rules and the timed steps share.
#pragma once

#include <vector>

#include "obb/types.h"
#include "puzzle/board.h"

namespace obb::puzzle::detail {

inline bool on_board(Cell c, int n) {
  return c.x >= 0 && c.y >= 0 && c.x < n && c.y < n;
}

inline bool edge_adjacent(Cell a, Cell b) {
  return (a.y == b.y && (a.x - b.x == 1 || b.x - a.x == 1)) ||
         (a.x == b.x && (a.y - b.y == 1 || b.y - a.y == 1));
}

inline bool cells_touch(const std::vector<Cell>& a, const std::vector<Cell>& b) {
  for (Cell p : a) {
    for (Cell q : b) {
      if (edge_adjacent(p, q))
        return true;
    }
  }
  return false;
}

// Cells blocked for a slide, row by row: barriers and the cells of every piece but `self`.
inline std::vector<char> blocked_for(const Board& board, const Piece* self) {
  const int n = board.size;
  std::vector<char> blocked(static_cast<std::size_t>(n) * n, 0);
  auto mark = [&](Cell c) {
    if (on_board(c, n))
      blocked[static_cast<std::size_t>(c.y) * n + c.x] = 1;
  };
  for (const Piece& p : board.pieces) {
    if (&p == self)
      continue;
    for (Cell c : p.cells)
      mark(c);
  }
  for (Cell c : board.barriers)
    mark(c);
  return blocked;
}

// The last offset, in steps of `dir`, at which every cell is on the n x n board and free. The
// bounds test covers all cells before the occupancy test does. Empty cells never move.
template <class IsFree>
Cell slide_offset(const std::vector<Cell>& cells, Cell dir, int n, IsFree is_free) {
  Cell offset{0, 0};
  if (cells.empty())
    return offset;  // nothing to move; also keeps the walk finite
  while (true) {
    const Cell test = offset + dir;
    bool ok = true;
    for (Cell c : cells) {
      if (!on_board(c + test, n)) {
        ok = false;
        break;
      }
    }
    if (ok) {
      for (Cell c : cells) {
        if (!is_free(c + test)) {
          ok = false;
          break;
        }
      }
    }
    if (!ok)
      return offset;
    offset = test;
  }
}

}  // namespace obb::puzzle::detail
