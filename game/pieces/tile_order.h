// The order of a piece's cells: nearest the centre first, then by angle. The first cell is the
// piece's anchor, and the order also fixes outline vertex order and per-cell effect staggering.
#pragma once

#include <vector>

#include "obb/types.h"

namespace obb {

// Mean of the cells' coordinates; (0, 0) for no cells.
Vec2 tiles_center(const std::vector<Cell>& tiles);

// Orders the cells in place. The precedence test is not a strict weak ordering (its 0.5
// distance tolerance chains), so this is a stable insertion sort.
void normalize_tile_order(std::vector<Cell>& tiles);

}  // namespace obb
