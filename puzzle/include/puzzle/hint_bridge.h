// The bridge search of next-move hints: from a board that is not answered by the atlas, a
// breadth-first search of at most BRIDGE_MAX_DEPTH moves and BRIDGE_MAX_BOARDS boards for the first
// move towards an atlas board at the least total cost, or towards a solved board.
#pragma once

#include <cstddef>
#include <optional>

#include "puzzle/board.h"
#include "puzzle/hint_atlas.h"

namespace obb::puzzle {

inline constexpr std::size_t BRIDGE_MAX_BOARDS = 1500;
inline constexpr int BRIDGE_MAX_DEPTH = 4;

struct BridgeResult {
  std::optional<Move> first_move;  // none: nothing within reach (or the start board itself)
  std::size_t boards_taken = 0;    // entries taken from the queue
};

// The queue starts with the board; each taken board is scored by its depth plus its atlas count
// (strictly lower costs win, and a win at depth 0 or 1 ends the search), a solved board wins and
// ends it, and boards above the depth limit are not expanded. Moves are tried for each piece in
// board order, right, left, down, up; boards already seen (by key) are not queued again.
// A board the compact form cannot hold (cells off the board or shared) gives no move.
BridgeResult bridge_search(const Board& start, const SolutionAtlas& atlas);

}  // namespace obb::puzzle
