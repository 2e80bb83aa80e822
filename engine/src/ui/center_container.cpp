/*
 * Places every laid-out child at its minimum size in the middle, ignoring size flags; its own
 * minimum is the largest child's per axis.
 */
#include "engine/ui/center_container.h"

#include <algorithm>
#include <cmath>

namespace obb {

Vec2 CenterContainer::minimum_size() const {
  Vec2 m;
  for (const Control* c : laid_out_children()) {
    const Vec2 cm = c->combined_minimum_size();
    m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
  }
  return m;
}

void CenterContainer::layout_children() {
  for (Control* c : laid_out_children()) {
    const Vec2 m = c->combined_minimum_size();
    // Floored to whole pixels: 40 inside 101 starts at 30.
    const Vec2 at{std::floor((size().x - m.x) / 2.0), std::floor((size().y - m.y) / 2.0)};
    c->set_rect_from_parent({at, m});
  }
}

}  // namespace obb
