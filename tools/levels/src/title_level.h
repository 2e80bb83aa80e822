// The title level: "ONE BIG BLOB PUZZLES" as one piece per letter on a 30 x 30 board, ids 0-2, 3-5,
// 6-9 and 10-16 in reading order. The letters of PUZZLES start spread out on their final rows and
// the waves of the title sequence push them together around the second Z, which stays put; the
// letters of the other words hang above their places and drop onto the word below (BLOB first, then
// BIG, then ONE), so that every letter ends exactly where the title reads.
#pragma once

#include "puzzle/level_file.h"

namespace obb::levels {

// The board cells are stored as they stand (the title level is not flipped).
puzzle::LevelFile title_level();

}  // namespace obb::levels
