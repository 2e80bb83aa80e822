// The colour of a feed puzzle's difficulty band, shared by the feed calendar's marks and the
// HUD's band dot.
#pragma once

#include <string_view>

#include "obb/types.h"

namespace obb {

// "easy", "medium" and "hard" have their own colours; any other band is grey.
Color band_color_for(std::string_view band);

}  // namespace obb
