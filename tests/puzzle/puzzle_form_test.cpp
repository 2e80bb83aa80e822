#include "puzzle/puzzle_form.h"

#include <gtest/gtest.h>

namespace obb::puzzle {
namespace {

// An asymmetric 5 × 5 puzzle: an L tromino, a domino, a single cell and two barriers.
Board sample_board() {
  Board b;
  b.size = 5;
  b.pieces = {{1, {{0, 0}, {0, 1}, {1, 1}}}, {2, {{3, 0}, {4, 0}}}, {3, {{2, 3}}}};
  b.barriers = {{4, 4}, {1, 3}};
  return b;
}

// Symmetry s of the board: a quarter turn, a half, three quarters; mirrored left to right, top to
// bottom, across each diagonal.
Cell symmetric(Cell c, int n, int s) {
  switch (s) {
    case 1:
      return {n - 1 - c.y, c.x};
    case 2:
      return {n - 1 - c.x, n - 1 - c.y};
    case 3:
      return {c.y, n - 1 - c.x};
    case 4:
      return {n - 1 - c.x, c.y};
    case 5:
      return {c.x, n - 1 - c.y};
    case 6:
      return {c.y, c.x};
    default:
      return {n - 1 - c.y, n - 1 - c.x};
  }
}

Board mapped(const Board& b, int s) {
  Board m = b;
  for (Piece& p : m.pieces) {
    for (Cell& c : p.cells)
      c = symmetric(c, b.size, s);
  }
  for (Cell& c : m.barriers)
    c = symmetric(c, b.size, s);
  return m;
}

TEST(PuzzleForm, SameUnderEverySymmetryRenumberingAndOrder) {
  const Board b = sample_board();
  const std::string form = canonical_form(b);
  for (int s = 1; s < 8; ++s)
    EXPECT_EQ(canonical_form(mapped(b, s)), form) << s;
  // Other ids, the pieces listed in another order, cells and barriers unsorted.
  Board renumbered = b;
  renumbered.pieces = {{9, {{2, 3}}}, {-1, {{4, 0}, {3, 0}}}, {4, {{1, 1}, {0, 0}, {0, 1}}}};
  renumbered.barriers = {{1, 3}, {4, 4}};
  EXPECT_EQ(canonical_form(renumbered), form);
}

TEST(PuzzleForm, DiffersWhenThePuzzlePlaysDifferently) {
  const std::string form = canonical_form(sample_board());
  Board moved = sample_board();
  moved.pieces[2].cells = {{2, 4}};
  Board no_barrier = sample_board();
  no_barrier.barriers.pop_back();
  Board bigger = sample_board();
  bigger.size = 6;
  // The same cells cut into other pieces.
  Board regrouped = sample_board();
  regrouped.pieces = {{1, {{0, 0}, {0, 1}}}, {2, {{1, 1}}}, {3, {{3, 0}, {4, 0}}}, {4, {{2, 3}}}};
  // A barrier cell where a piece cell was, and the other way round.
  Board swapped = sample_board();
  swapped.pieces[2].cells = {{1, 3}};
  swapped.barriers = {{4, 4}, {2, 3}};
  for (const Board& other : {moved, no_barrier, bigger, regrouped, swapped})
    EXPECT_NE(canonical_form(other), form);
}

}  // namespace
}  // namespace obb::puzzle
