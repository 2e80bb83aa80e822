// The colour of a feed puzzle's difficulty band, shared by the calendar's marks and the HUD's band
// dot.
#pragma once

#include <string_view>

#include "obb/types.h"

namespace obb {

// "easy" green, "medium" yellow, "hard" red; any other band grey.
Color band_color_for(std::string_view band);

}  // namespace obb
