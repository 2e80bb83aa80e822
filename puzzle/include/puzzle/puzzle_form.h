// The form of a puzzle that tells two levels apart only when they play differently: the same under
// the eight symmetries of the square board (rotations and mirror images), under any numbering of
// the pieces and whatever their colours. The feed publisher refuses a puzzle whose form it has
// already published or shipped in the campaign.
#pragma once

#include <string>

#include "puzzle/board.h"

namespace obb::puzzle {

// The least encoding, over the eight symmetries, of the board size, the movable pieces (each one's
// cells sorted, the pieces in the order of their sorted cells: ids are dropped) and the barrier
// cells. Two boards have the same form exactly when one is a symmetric copy of the other up to
// piece ids.
std::string canonical_form(const Board& board);

}  // namespace obb::puzzle
