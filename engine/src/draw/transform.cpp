/*
 * Turns an angle in degrees into a rotation about the origin, with no translation.
 */
#include <cmath>
#include <numbers>

#include "engine/draw_list.h"

namespace obb {

Transform2D Transform2D::rotation_degrees(double deg) {
  const double r = deg * std::numbers::pi / 180.0;
  const double c = std::cos(r);
  const double s = std::sin(r);
  return {c, s, -s, c, 0.0, 0.0};
}

}  // namespace obb
