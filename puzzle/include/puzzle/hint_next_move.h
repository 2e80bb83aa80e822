// The next-move hint: which piece to move and where, from the board in play, the level's solution
// atlas and the bridge search; or why there is none.
#pragma once

#include "puzzle/board.h"
#include "puzzle/hint_atlas.h"

namespace obb::puzzle {

enum class NextMoveOutcome {
  SOLVED,       // one movable piece left: nothing to hint
  ATLAS_MOVE,   // the board is on a recorded route: its recorded move, on the live piece
  BRIDGE_MOVE,  // the first move of the bridge search
  BLOCKED,      // no piece can move
  OFF_ROUTE,    // pieces can move, but no route or solved board lies within the search's reach
};

struct NextMoveHint {
  NextMoveOutcome outcome = NextMoveOutcome::OFF_ROUTE;
  Move move;  // set for ATLAS_MOVE and BRIDGE_MOVE
  bool operator==(const NextMoveHint&) const = default;
};

// The recorded move of an atlas board, mapped onto the live ids: the first piece of the board, in
// board order, whose move in the recorded direction leads to an atlas board one count closer to
// the win; the recorded id when none does. The entry must have a next move.
Move recorded_move_on_board(const Board& board, const AtlasEntry& entry,
                            const SolutionAtlas& atlas);

// The hint for the board: solved; an atlas board with moves left and a next move; otherwise the
// bridge search's move; otherwise blocked or off the route.
NextMoveHint choose_next_move(const Board& board, const SolutionAtlas& atlas);

}  // namespace obb::puzzle
