// The piece colours of generated levels: bright, mutually distinct hues that read well on the dark
// background and stay apart for colour-blind players as far as a dozen hues can.
#pragma once

#include <vector>

#include "puzzle/level_file.h"

namespace obb::levels {

// `count` colours for one level; `rotation` shifts the start so neighbouring levels differ.
std::vector<puzzle::Rgb> level_colours(int count, int rotation);

}  // namespace obb::levels
