/*
 * Holds one shared hook that maps a board cell to a point; without a hook, center returns nullopt.
 */
#include "engine/cell_locator.h"

namespace obb {

namespace {
CellLocator::CellCenter& hook() {
  static CellLocator::CellCenter instance;
  return instance;
}
}  // namespace

void CellLocator::set(CellCenter h) {
  hook() = std::move(h);
}

std::optional<Vec2> CellLocator::center(Cell cell) {
  if (!hook())
    return std::nullopt;
  return hook()(cell);
}

}  // namespace obb
