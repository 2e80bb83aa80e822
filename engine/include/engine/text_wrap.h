// engine/src/text: breaking text into lines that fit a width, with the same font measurements
// everywhere, so a wrapped label has the same lines headless and on screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace obb {

// The lines of `text` at `font_size`: every '\n' ends a line; with `max_width` > 0, lines also
// break between words (the spaces at a break are dropped), and a word wider than a whole line is
// split between characters, keeping at least one character per line.
std::vector<std::string> wrap_text(std::string_view text, int font_size, double max_width);

}  // namespace obb
