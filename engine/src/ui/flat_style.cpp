#include "engine/ui/flat_style.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace obb {

namespace {

// Points of corner arcs per corner: enough that a 10 px radius looks round.
int arc_steps(double radius) {
  return std::clamp(static_cast<int>(std::ceil(radius / 1.5)), 1, 16);
}

// The outline of `rect` with corners of `radius`, clockwise from the top-left arc, `steps` + 1
// points per corner (a zero radius repeats the corner point, so rings line up point by point).
std::vector<Vec2> rounded_outline(const Rect2& rect, double radius, int steps) {
  radius = std::clamp(radius, 0.0, std::min(rect.size.x, rect.size.y) / 2.0);
  const Vec2 lo = rect.position;
  const Vec2 hi = rect.position + rect.size;
  const Vec2 centres[] = {{lo.x + radius, lo.y + radius},
                          {hi.x - radius, lo.y + radius},
                          {hi.x - radius, hi.y - radius},
                          {lo.x + radius, hi.y - radius}};
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(4 * (steps + 1)));
  for (int corner = 0; corner < 4; ++corner) {
    const double start = std::numbers::pi * (1.0 + 0.5 * corner);  // 180, 270, 0, 90 degrees
    for (int i = 0; i <= steps; ++i) {
      const double a = start + (std::numbers::pi / 2.0) * i / steps;
      points.push_back(centres[corner] + Vec2{std::cos(a) * radius, std::sin(a) * radius});
    }
  }
  return points;
}

Rect2 inset(const Rect2& r, double by) {
  return {r.position + Vec2{by, by},
          {std::max(0.0, r.size.x - 2.0 * by), std::max(0.0, r.size.y - 2.0 * by)}};
}

}  // namespace

Rect2 FlatStyle::content_rect(const Rect2& rect) const {
  return inset(rect, margin());
}

void FlatStyle::draw(Canvas& canvas, const Rect2& rect) const {
  if (rect.size.x <= 0.0 || rect.size.y <= 0.0)
    return;
  const double border = std::min(border_width, std::min(rect.size.x, rect.size.y) / 2.0);
  const int steps = arc_steps(corner_radius);
  const Rect2 inner_rect = inset(rect, border);
  const std::vector<Vec2> inner =
      rounded_outline(inner_rect, std::max(0.0, corner_radius - border), steps);
  if (bg_color.a > 0.0 && inner_rect.size.x > 0.0 && inner_rect.size.y > 0.0) {
    if (corner_radius <= border) {
      canvas.draw_rect(inner_rect, bg_color);
    } else {
      canvas.draw_polygon(inner, bg_color);
    }
  }
  if (border <= 0.0 || border_color.a <= 0.0)
    return;
  // The border ring as quads between the outer and the inner outline.
  const std::vector<Vec2> outer = rounded_outline(rect, corner_radius, steps);
  const std::size_t n = outer.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    if (outer[i] == outer[j] && inner[i] == inner[j])
      continue;
    canvas.draw_quad({outer[i], outer[j], inner[j], inner[i]},
                     {border_color, border_color, border_color, border_color});
  }
}

}  // namespace obb
