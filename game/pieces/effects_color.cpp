/*
 * Moves a colour to hue, saturation and value, jitters the three and converts back; the result is
 * opaque whatever alpha the base had.
 */
#include "pieces/effects_color.h"

#include <algorithm>
#include <cmath>

#include "obb/color_mix.h"

namespace obb {

Color flicker_color(Color base, RandomGenerator& random) {
  const Hsv hsv = color_to_hsv(base);
  double h = hsv.h + random.randf_range(-0.1, 0.1);
  // Hue is a circle, so it wraps where the others clamp: -0.04 becomes 0.96.
  h -= std::floor(h);
  const double s = std::clamp(hsv.s + random.randf_range(-0.2, 0.1), 0.0, 1.0);
  const double v = std::clamp(hsv.v + random.randf_range(-0.1, 0.2), 0.0, 1.0);
  return color_from_hsv(h, s, v);
}

}  // namespace obb
