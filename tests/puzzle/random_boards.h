// Random boards for the property tests: grown polyominoes and barrier cells on free cells.
#pragma once

#include <algorithm>
#include <random>
#include <set>

#include "puzzle/board.h"
#include "puzzle/rules.h"

namespace obb::puzzle::testing {

// Draws a board size, grows pieces cell by cell, then scatters single barrier cells, all on cells
// still free. The drawn counts are targets, since blocked placements are dropped, so a board may
// end up with fewer or even no pieces. Each call advances the caller's generator.
struct BoardRecipe {
  int min_size = 1;
  int max_size = 10;
  int max_pieces = 6;
  int max_piece_cells = 4;
  int max_barriers = 6;
  bool allow_touching = true;
};

inline Board random_board(std::mt19937& rng, const BoardRecipe& recipe) {
  // Both bounds are inclusive and lo must not exceed hi, so sizes and piece cells need a minimum
  // of 1.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Board board;
  board.size = pick(recipe.min_size, recipe.max_size);
  const int n = board.size;
  std::set<Cell> used;
  auto free_cell = [&](Cell c) {
    return c.x >= 0 && c.y >= 0 && c.x < n && c.y < n && !used.count(c);
  };
  // A growing piece's cells are already in used, so own excludes them; otherwise it could never
  // grow.
  auto touches_others = [&](Cell c, const std::vector<Cell>& own) {
    for (Cell d : MOVE_DIRECTIONS) {
      Cell m = c + d;
      if (used.count(m) && std::find(own.begin(), own.end(), m) == own.end())
        return true;
    }
    return false;
  };
  std::vector<int> ids{-1, 0, 1, 2, 3, 5, 8, 13, 21, 34};
  std::shuffle(ids.begin(), ids.end(), rng);
  const int pieces = pick(0, recipe.max_pieces);
  std::set<Cell> piece_cells;
  // Ids stay unique because each attempt has its own index, and the ten ids cap the attempts even
  // if max_pieces is larger.
  for (int i = 0; i < pieces && i < static_cast<int>(ids.size()); ++i) {
    Cell start{pick(0, n - 1), pick(0, n - 1)};
    if (!free_cell(start) || (!recipe.allow_touching && touches_others(start, {})))
      continue;
    std::vector<Cell> cells{start};
    used.insert(start);
    const int want = pick(1, recipe.max_piece_cells);
    // Twenty tries bound the growth of a hemmed-in piece, which then stays smaller than want.
    for (int tries = 0; static_cast<int>(cells.size()) < want && tries < 20; ++tries) {
      Cell c = cells[static_cast<std::size_t>(pick(0, static_cast<int>(cells.size()) - 1))] +
               MOVE_DIRECTIONS[static_cast<std::size_t>(pick(0, 3))];
      if (!free_cell(c) || (!recipe.allow_touching && touches_others(c, cells)))
        continue;
      cells.push_back(c);
      used.insert(c);
    }
    board.pieces.push_back({ids[static_cast<std::size_t>(i)], cells});
  }
  const int barriers = pick(0, recipe.max_barriers);
  for (int i = 0; i < barriers; ++i) {
    // Barriers skip the touching check, so they may lie beside pieces even when allow_touching is
    // false.
    Cell c{pick(0, n - 1), pick(0, n - 1)};
    if (free_cell(c)) {
      used.insert(c);
      board.barriers.push_back(c);
    }
  }
  return board;
}

}  // namespace obb::puzzle::testing
