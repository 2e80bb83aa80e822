// engine/src/sdl: whether a triangle can colour any pixel of a single-sampled target. A rasterizer
// that samples each pixel at its centre (OpenGL's rule without multisampling) colours the pixels
// whose centre lies inside the triangle; a triangle far enough from every centre colours none and
// may be left out of a frame without changing it.
#pragma once

#include <algorithm>
#include <cmath>

#include "obb/types.h"

namespace obb {

// How near a pixel centre must be to count: rasterizers move vertices to a grid of at least
// 1/16 pixel (four sub-pixel bits, the least OpenGL ES allows), which shifts an edge by under
// 1/22 pixel, so a centre farther than this from the triangle is outside it on every one of them.
inline constexpr double PIXEL_CENTRE_MARGIN = 1.0 / 16.0;

// False only when no pixel centre (x + 0.5, y + 0.5 for whole x, y) lies inside the triangle or
// within PIXEL_CENTRE_MARGIN of it; positions are in target pixels. Large triangles, and those of
// no area, are kept without testing their centres.
inline bool may_cover_a_pixel(Vec2 a, Vec2 b, Vec2 c) {
  constexpr double m = PIXEL_CENTRE_MARGIN;
  // The columns and rows of the centres inside the box around the triangle, widened by the margin.
  const double x0 = std::ceil(std::min({a.x, b.x, c.x}) - m - 0.5);
  const double x1 = std::floor(std::max({a.x, b.x, c.x}) + m - 0.5);
  const double y0 = std::ceil(std::min({a.y, b.y, c.y}) - m - 0.5);
  const double y1 = std::floor(std::max({a.y, b.y, c.y}) + m - 0.5);
  if (!(x1 >= x0 && y1 >= y0))
    return false;  // no centre in the box (or a position that is not a number)
  constexpr double MOST_CENTRES = 64.0;
  const double area2 = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (area2 == 0.0 || (x1 - x0 + 1.0) * (y1 - y0 + 1.0) > MOST_CENTRES)
    return true;
  // Each edge's line, as n . p >= limit for the points on the triangle's side of it or within the
  // margin of it (n of unit length).
  const Vec2 corners[3] = {a, b, c};
  const double side = area2 > 0.0 ? 1.0 : -1.0;
  Vec2 normal[3];
  double limit[3];
  for (int k = 0; k < 3; ++k) {
    const Vec2 p = corners[k];
    const Vec2 q = corners[(k + 1) % 3];
    const Vec2 n{-(q.y - p.y) * side, (q.x - p.x) * side};
    const double length = std::hypot(n.x, n.y);
    normal[k] = {n.x / length, n.y / length};
    limit[k] = normal[k].x * p.x + normal[k].y * p.y - m;
  }
  for (double y = y0 + 0.5; y <= y1 + 0.5; ++y) {
    for (double x = x0 + 0.5; x <= x1 + 0.5; ++x) {
      bool inside = true;
      for (int k = 0; k < 3 && inside; ++k)
        inside = normal[k].x * x + normal[k].y * y >= limit[k];
      if (inside)
        return true;
    }
  }
  return false;
}

}  // namespace obb
