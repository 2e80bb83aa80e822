/*
 * Builds a text that is the same for a board and its rotations and reflections, by encoding it
 * under each of the eight symmetries and keeping the smallest string. Piece ids are left out, and
 * cells and pieces are sorted, so numbering and listing order do not affect the result.
 */
#include "puzzle/puzzle_form.h"

#include <algorithm>
#include <vector>

namespace obb::puzzle {
namespace {

// Symmetry s of an n × n board: bit 0 mirrors x, bit 1 mirrors y, bit 2 swaps the axes.
Cell transformed(Cell c, int n, int s) {
  int x = (s & 1) != 0 ? n - 1 - c.x : c.x;
  int y = (s & 2) != 0 ? n - 1 - c.y : c.y;
  // The swap acts on the mirrored values: for n = 4 and s = 5, (1, 0) becomes (2, 0) and then (0,
  // 2).
  if ((s & 4) != 0)
    std::swap(x, y);
  return {x, y};
}

using Cells = std::vector<Cell>;

Cells transformed(const Cells& cells, int n, int s) {
  Cells out;
  out.reserve(cells.size());
  for (Cell c : cells)
    out.push_back(transformed(c, n, s));
  std::sort(out.begin(), out.end());
  return out;
}

void append_cells(std::string& text, const Cells& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0)
      text += ' ';
    text += std::to_string(cells[i].x);
    text += ',';
    text += std::to_string(cells[i].y);
  }
}

// "n|piece;piece;...|barriers", each piece and the barriers as "x,y x,y ...".
std::string encoding(const Board& board, int s) {
  std::vector<Cells> pieces;
  pieces.reserve(board.pieces.size());
  for (const Piece& p : board.pieces)
    pieces.push_back(transformed(p.cells, board.size, s));
  // Sorted after the transform, because a symmetry can change which piece comes first.
  std::sort(pieces.begin(), pieces.end());
  std::string text = std::to_string(board.size);
  text += '|';
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0)
      text += ';';
    append_cells(text, pieces[i]);
  }
  text += '|';
  append_cells(text, transformed(board.barriers, board.size, s));
  return text;
}

}  // namespace

std::string canonical_form(const Board& board) {
  std::string least = encoding(board, 0);
  for (int s = 1; s < 8; ++s)
    least = std::min(least, encoding(board, s));
  return least;
}

}  // namespace obb::puzzle
