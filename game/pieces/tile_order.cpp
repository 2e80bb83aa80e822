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
  auto distance = [&](Cell a) { return std::hypot(a.x - c.x, a.y - c.y); };
  auto angle = [&](Cell a) { return std::atan2(a.y - c.y, a.x - c.x); };
  auto comes_before = [&](Cell a, Cell b) {
    const double da = distance(a);
    const double db = distance(b);
    if (std::fabs(da - db) > 0.5)
      return da < db;
    return angle(a) < angle(b);
  };
  for (size_t i = 1; i < tiles.size(); ++i) {
    const Cell moving = tiles[i];
    size_t j = i;
    while (j > 0 && comes_before(moving, tiles[j - 1])) {
      tiles[j] = tiles[j - 1];
      --j;
    }
    tiles[j] = moving;
  }
}

}  // namespace obb
