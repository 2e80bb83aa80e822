#include "pieces/rim_outline.h"

#include "pieces/cell_set.h"

namespace obb {
namespace {

// The four sides of a cell in clockwise order: top, right, bottom, left. `along` is the
// direction a side is walked in (and the step to the next cell along it), `out` the step to the
// cell beyond it. Side k runs from corner k to corner k + 1 of the cell (TL, TR, BR, BL).
constexpr Cell ALONG[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr Cell OUT[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
constexpr Cell CORNER[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

struct Wall {
  size_t cell;
  int side;
};

class RimBuilder {
 public:
  RimBuilder(const TileShape& shape, double d)
      : shape_(shape), cells_(shape.tiles), d_(d), r_(round_half_away(shape.piece_size)) {}

  std::vector<OutlinePath> build() {
    std::vector<OutlinePath> loops;
    std::vector<char> visited(cells_.size() * 4, 0);
    for (Cell t : shape_.tiles) {
      const size_t cell = cells_.index_of(t);
      for (int side = 0; side < 4; ++side) {
        if (visited[cell * 4 + side] || !is_wall({cell, side}))
          continue;
        OutlinePath loop;
        Wall w{cell, side};
        while (!visited[w.cell * 4 + w.side]) {
          visited[w.cell * 4 + w.side] = 1;
          w = end_of(w, loop);
        }
        loops.push_back(std::move(loop));
      }
    }
    return loops;
  }

 private:
  bool is_wall(Wall w) const { return !cells_.contains(cells_[w.cell] + OUT[w.side]); }

  // Appends the point where wall `w` ends and returns the wall that continues from it: the next
  // side of the same cell round a convex corner (a diagonal junction included), the same side of
  // the cell ahead on a straight run, the previous side of the cell ahead and beyond round a
  // concave corner.
  Wall end_of(Wall w, OutlinePath& loop) const {
    const Cell t = cells_[w.cell];
    const Cell ahead = t + ALONG[w.side];
    const Cell beyond = ahead + OUT[w.side];
    double pull_back;  // along the wall, in units of the inset
    Wall next;
    if (!cells_.contains(ahead)) {
      pull_back = 1.0;
      next = {w.cell, (w.side + 1) % 4};
    } else if (!cells_.contains(beyond)) {
      pull_back = 0.0;
      next = {cells_.index_of(ahead), w.side};
    } else {
      pull_back = -1.0;
      next = {cells_.index_of(beyond), (w.side + 3) % 4};
    }
    // The corners of a cell as get_polyomino_edges places them.
    const Cell rel = t - shape_.grid_pos;
    const Vec2 corner = Vec2{round_half_away(rel.x * shape_.piece_size),
                             round_half_away(rel.y * shape_.piece_size)} +
                        to_vec(CORNER[(w.side + 1) % 4]) * r_;
    loop.push_back(corner - to_vec(OUT[w.side]) * d_ - to_vec(ALONG[w.side]) * (pull_back * d_));
    return next;
  }

  const TileShape& shape_;
  CellSet cells_;
  double d_;
  double r_;
};

}  // namespace

std::vector<OutlinePath> rim_outline(const TileShape& shape, double inset_distance) {
  return RimBuilder(shape, inset_distance).build();
}

}  // namespace obb
