// Turning a generated board into the level file the game reads.
#pragma once

#include "generator.h"
#include "puzzle/level_file.h"

namespace obb::levels {

// The movable pieces in board order with their ids and palette colours (the palette start shifted
// by `colour_rotation`), then the barriers as one piece per edge-connected group; "difficulty" is
// the level's star value, at least half a star.
puzzle::LevelFile level_file_for(const GeneratedLevel& level, int colour_rotation);

}  // namespace obb::levels
