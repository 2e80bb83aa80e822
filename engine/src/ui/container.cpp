/*
 * Supplies what containers share: picking the children that take part in layout, and fitting one
 * child into a cell by its size flags.
 */
#include "engine/ui/container.h"

#include <cmath>

namespace obb {

namespace {

// Start and length of a child along one axis of its cell.
void place_along(int flags, double cell_start, double cell_length, double min_length, double& start,
                 double& length) {
  // Fill wins over the shrink flags and ignores the minimum; set_rect_internal raises too small a
  // size afterwards.
  if (flags & SIZE_FILL) {
    start = cell_start;
    length = cell_length;
    return;
  }
  length = min_length;
  // Clamped, so a child longer than its cell begins at the cell's start and overflows its end.
  // With 25 spare, centring shifts it by 12.
  const double spare = std::max(0.0, cell_length - min_length);
  if (flags & SIZE_SHRINK_CENTER) {
    start = cell_start + std::floor(spare / 2.0);
  } else if (flags & SIZE_SHRINK_END) {
    start = cell_start + spare;
  } else {
    start = cell_start;
  }
}

}  // namespace

Container::Container(std::string name) : Control(std::move(name)) {
  set_pointer_filter(PointerFilter::Pass);
}

std::vector<Control*> Container::laid_out_children() const {
  std::vector<Control*> out;
  for (Node* n : children()) {
    auto* c = dynamic_cast<Control*>(n);
    if (c != nullptr && c->is_visible() && c->is_placed_by_container() &&
        !c->is_queued_for_deletion())
      out.push_back(c);
  }
  return out;
}

void Container::fit_child_in_rect(Control& child, const Rect2& cell) {
  const Vec2 min = child.combined_minimum_size();
  Rect2 r;
  place_along(child.h_size_flags(), cell.position.x, cell.size.x, min.x, r.position.x, r.size.x);
  place_along(child.v_size_flags(), cell.position.y, cell.size.y, min.y, r.position.y, r.size.y);
  child.set_rect_from_parent(r);
}

}  // namespace obb
