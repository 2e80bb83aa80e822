/*
 * Finds the upright box around a transformed rectangle, and the overlap of two rectangles.
 */
#include <algorithm>

#include "engine/draw_list.h"

namespace obb {

Rect2 bounding_box(const Rect2& local, const Transform2D& t) {
  const Vec2 p = local.position;
  const Vec2 s = local.size;
  // All four corners are needed, since after a rotation any of them may be the outermost.
  const Vec2 corners[] = {t.apply(p), t.apply({p.x + s.x, p.y}), t.apply(p + s),
                          t.apply({p.x, p.y + s.y})};
  Vec2 lo = corners[0];
  Vec2 hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo, hi - lo};
}

Rect2 intersection(const Rect2& a, const Rect2& b) {
  const Vec2 lo{std::max(a.position.x, b.position.x), std::max(a.position.y, b.position.y)};
  const Vec2 hi{std::min(a.position.x + a.size.x, b.position.x + b.size.x),
                std::min(a.position.y + a.size.y, b.position.y + b.size.y)};
  // Rectangles that don't meet give zero size, not a negative one: x spans 0 to 10 and 20 to 30
  // give 10 - 20, clamped to 0.
  return {lo, {std::max(0.0, hi.x - lo.x), std::max(0.0, hi.y - lo.y)}};
}

}  // namespace obb
