// One move as the game plays it out over time, step by step: the slide alone; later, one merge at
// a time, the first touching pair in board order, replaced by one piece at the end of the order.
// apply_move instead merges everything touching the moved piece at once and in place. Pieces are
// named by their place in the board order, so that two pieces given the same id stay apart.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "puzzle/board.h"

namespace obb::puzzle {

// No piece of the board: every piece blocks the cells given to free_steps.
inline constexpr std::size_t NO_PIECE = static_cast<std::size_t>(-1);

// How many steps in `dir` the cells can take while every cell stays on the board and off the
// barriers and the cells of every piece but the one at `self`. 0 for a direction that is not one
// of the four unit steps.
int free_steps(const Board& board, std::size_t self, const std::vector<Cell>& cells, Cell dir);

// The slide alone: every cell of the piece at `index` moves by `offset`, in its own order.
void shift_piece(Board& board, std::size_t index, Cell offset);

// True when a cell of one list and a cell of the other share an edge (a corner does not count).
bool cells_share_edge(const std::vector<Cell>& a, const std::vector<Cell>& b);

// Two places of the board order; the touching-pair search gives the earlier place first.
struct PiecePair {
  std::size_t first = 0;
  std::size_t second = 0;
  bool operator==(const PiecePair&) const = default;
};

// The first touching pair: i = 0, 1, ... and for each j = i + 1, ...; pieces marked in `skip`
// (by place, a shorter list marks none beyond its end) take no part.
std::optional<PiecePair> first_touching_pair(const Board& board,
                                             const std::vector<bool>& skip = {});

// Which piece of a merged pair the merged piece carries on: the one with the smaller id, the second
// when the ids are equal. Callers keep that one's look.
enum class MergedFrom { FIRST, SECOND };

// Replaces the pair by one piece appended at the end of the board order: the first's cells then
// the second's, under the smaller id. Nothing, with the board unchanged, unless they are two
// different places of the board.
std::optional<MergedFrom> merge_pair(Board& board, PiecePair pair);

}  // namespace obb::puzzle
