/*
 * Rebuilds an outline only when the shape or inset differs from the last one stored. The plain and
 * rim entries are separate, so alternating between them discards neither.
 */
#include "pieces/outline_cache.h"

#include <algorithm>

#include "pieces/rim_outline.h"

namespace obb {

bool OutlineCache::Entry::matches(const TileShape& shape, double d) const {
  return valid && grid_pos == shape.grid_pos && piece_size == shape.piece_size && inset == d &&
         std::equal(tiles.begin(), tiles.end(), shape.tiles.begin(), shape.tiles.end());
}

// Copies the cells because the shape only holds a span over them. References returned earlier show
// the new paths from here on.
void OutlineCache::Entry::store(const TileShape& shape, double d, std::vector<OutlinePath> built) {
  valid = true;
  tiles.assign(shape.tiles.begin(), shape.tiles.end());
  grid_pos = shape.grid_pos;
  piece_size = shape.piece_size;
  inset = d;
  paths = std::move(built);
}

const std::vector<OutlinePath>& OutlineCache::plain(const TileShape& shape) {
  if (!plain_.matches(shape, 0.0))
    plain_.store(shape, 0.0, generate_polyomino_polygon(shape));
  return plain_.paths;
}

const std::vector<OutlinePath>& OutlineCache::rim(const TileShape& shape, double inset_distance) {
  if (!rim_.matches(shape, inset_distance))
    rim_.store(shape, inset_distance, rim_outline(shape, inset_distance));
  return rim_.paths;
}

}  // namespace obb
