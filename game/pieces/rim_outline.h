// The inset outline as the rim strokes it, built cell side by cell side. Where the piece has no
// diagonal junction it has the same vertices as generate_inset_polyomino_polygon (collinear ones
// between cells included), starting elsewhere on each loop. At a diagonal junction each of the
// two cells keeps its own convex corner, so a loop never crosses from one cell to the other
// there (it may run on from the outside into a hole round a corner of one cell): every segment is
// one straight wall of a cell walked clockwise round the body, with the body on its inner side.
#pragma once

#include <vector>

#include "pieces/outline.h"

namespace obb {

// One path per loop, without a closing repeat; `inset_distance` as for the inset outline.
std::vector<OutlinePath> rim_outline(const TileShape& shape, double inset_distance);

}  // namespace obb
