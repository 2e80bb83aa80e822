/*
 * Holds empty room in a layout, either with a given minimum size or, through expanding(), growing
 * along both axes from zero.
 */
#include "engine/ui/spacer.h"

namespace obb {

Spacer::Spacer(Vec2 min_size, std::string name) : Control(std::move(name)) {
  set_custom_minimum_size(min_size);
  set_pointer_filter(PointerFilter::Ignore);
}

std::unique_ptr<Spacer> Spacer::expanding(std::string name) {
  auto s = std::make_unique<Spacer>(Vec2{}, std::move(name));
  s->set_h_size_flags(SIZE_EXPAND_FILL);
  s->set_v_size_flags(SIZE_EXPAND_FILL);
  return s;
}

}  // namespace obb
