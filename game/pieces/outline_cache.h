// The outlines of one piece, kept from one redraw to the next: the plain one is quadratic in the
// boundary edges to build and a piece is redrawn every frame while it animates, but its cells
// rarely change.
// An entry is reused only when the cells (in order), the anchor, the cell size and the inset are
// exactly those it was built for, so the result is always the one a fresh build would give.
#pragma once

#include <vector>

#include "pieces/outline.h"

namespace obb {

class OutlineCache {
 public:
  // generate_polyomino_polygon of the shape.
  const std::vector<OutlinePath>& plain(const TileShape& shape);
  // rim_outline of the shape for `inset_distance`.
  const std::vector<OutlinePath>& rim(const TileShape& shape, double inset_distance);

 private:
  struct Entry {
    bool valid = false;
    std::vector<Cell> tiles;
    Cell grid_pos;
    double piece_size = 0.0;
    double inset = 0.0;
    std::vector<OutlinePath> paths;

    bool matches(const TileShape& shape, double d) const;
    void store(const TileShape& shape, double d, std::vector<OutlinePath> built);
  };

  Entry plain_;
  Entry rim_;
};

}  // namespace obb
