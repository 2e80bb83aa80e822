#include "puzzle/puzzle_form.h"

#include <gtest/gtest.h>

namespace obb::puzzle {
namespace {

// An asymmetric 5 × 5 puzzle: an L tromino, a domino, a single cell and two barriers.
Board sample() {
  Board b;
  b.size = 5;
  b.pieces = {{1, {{0, 0}, {0, 1}, {1, 1}}}, {2, {{3, 0}, {4, 0}}}, {3, {{2, 3}}}};
  b.barriers = {{4, 4}, {1, 3}};
  return b;
}

Board mapped(const Board& b, Cell (*f)(Cell, int)) {
  Board m = b;
  for (Piece& p : m.pieces) {
    for (Cell& c : p.cells)
      c = f(c, b.size);
  }
  for (Cell& c : m.barriers)
    c = f(c, b.size);
  return m;
}

TEST(PuzzleForm, SameUnderEverySymmetryRenumberingAndOrder) {
  const Board b = sample();
  const std::string form = canonical_form(b);
  using Map = Cell (*)(Cell, int);
  const Map maps[] = {
      [](Cell c, int n) {
        return Cell{n - 1 - c.y, c.x};
      },  // a quarter turn
      [](Cell c, int n) {
        return Cell{n - 1 - c.x, n - 1 - c.y};
      },  // a half turn
      [](Cell c, int n) {
        return Cell{c.y, n - 1 - c.x};
      },  // three quarters
      [](Cell c, int n) {
        return Cell{n - 1 - c.x, c.y};
      },  // mirrored left to right
      [](Cell c, int n) {
        return Cell{c.x, n - 1 - c.y};
      },  // top to bottom
      [](Cell c, int) {
        return Cell{c.y, c.x};
      },  // across the diagonal
      [](Cell c, int n) {
        return Cell{n - 1 - c.y, n - 1 - c.x};
      },  // the other diagonal
  };
  for (Map f : maps)
    EXPECT_EQ(canonical_form(mapped(b, f)), form);
  // Other ids, the pieces listed in another order, cells and barriers unsorted.
  Board renumbered = b;
  renumbered.pieces = {{9, {{2, 3}}}, {-1, {{4, 0}, {3, 0}}}, {4, {{1, 1}, {0, 0}, {0, 1}}}};
  renumbered.barriers = {{1, 3}, {4, 4}};
  EXPECT_EQ(canonical_form(renumbered), form);
}

TEST(PuzzleForm, DiffersWhenThePuzzlePlaysDifferently) {
  const std::string form = canonical_form(sample());
  Board moved = sample();
  moved.pieces[2].cells = {{2, 4}};
  Board no_barrier = sample();
  no_barrier.barriers.pop_back();
  Board bigger = sample();
  bigger.size = 6;
  // The same cells cut into other pieces.
  Board regrouped = sample();
  regrouped.pieces = {{1, {{0, 0}, {0, 1}}}, {2, {{1, 1}}}, {3, {{3, 0}, {4, 0}}}, {4, {{2, 3}}}};
  // A barrier cell where a piece cell was, and the other way round.
  Board swapped = sample();
  swapped.pieces[2].cells = {{1, 3}};
  swapped.barriers = {{4, 4}, {2, 3}};
  for (const Board& other : {moved, no_barrier, bigger, regrouped, swapped})
    EXPECT_NE(canonical_form(other), form);
}

}  // namespace
}  // namespace obb::puzzle
