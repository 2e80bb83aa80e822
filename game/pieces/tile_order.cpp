/*
 * Sorts a piece's cells around their mean: each cell gets its distance and angle once, an
 * insertion sort orders the keyed copies, and the cells are then written back.
 */
#include "pieces/tile_order.h"

#include <cmath>

namespace obb {

Vec2 tiles_center(const std::vector<Cell>& tiles) {
  if (tiles.empty())
    return {0.0, 0.0};
  Vec2 sum;
  for (const Cell& t : tiles)
    sum += Vec2(t.x, t.y);
  return sum / static_cast<double>(tiles.size());
}

void normalize_tile_order(std::vector<Cell>& tiles) {
  const Vec2 c = tiles_center(tiles);
  // Each cell's distance and angle, worked out once rather than in every comparison.
  struct Keyed {
    Cell cell;
    double distance;
    double angle;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(tiles.size());
  for (Cell t : tiles)
    keyed.push_back({t, std::hypot(t.x - c.x, t.y - c.y), std::atan2(t.y - c.y, t.x - c.x)});
  auto comes_before = [](const Keyed& a, const Keyed& b) {
    // Distances within 0.5 count as equal and the angle decides. The row (0,0), (1,0), (2,0) has
    // its mean at (1,0) and becomes (1,0), (2,0), (0,0), since angle 0 precedes pi.
    if (std::fabs(a.distance - b.distance) > 0.5)
      return a.distance < b.distance;
    return a.angle < b.angle;
  };
  for (size_t i = 1; i < keyed.size(); ++i) {
    const Keyed moving = keyed[i];
    size_t j = i;
    while (j > 0 && comes_before(moving, keyed[j - 1])) {
      keyed[j] = keyed[j - 1];
      --j;
    }
    keyed[j] = moving;
  }
  for (size_t i = 0; i < keyed.size(); ++i)
    tiles[i] = keyed[i].cell;
}

}  // namespace obb
