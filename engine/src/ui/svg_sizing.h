// Controls draw SVG images rasterized at the size they cover, so icons stay sharp at any size.
#pragma once

#include "engine/draw_list.h"

namespace obb {

// `image` itself when it is not an SVG or already has that size, else the same drawing
// rasterized at `size` (whole pixels); `image` again when that cannot be made.
ImageRef image_at_size(const ImageRef& image, Vec2 size);

}  // namespace obb
