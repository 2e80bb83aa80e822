#include "pieces/rim_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "pieces/bevel.h"

namespace obb {
namespace {

// A path as a ring of rounded points that starts at its smallest point, so that two paths with
// the same vertices in the same cyclic order compare equal.
OutlinePath canonical(const OutlinePath& path) {
  OutlinePath ring = make_ring(path);
  ring.pop_back();
  const auto first = std::min_element(ring.begin(), ring.end(), [](Vec2 a, Vec2 b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
  });
  std::rotate(ring.begin(), first, ring.end());
  return ring;
}

std::vector<OutlinePath> canonical(const std::vector<OutlinePath>& paths) {
  std::vector<OutlinePath> out;
  for (const OutlinePath& p : paths)
    out.push_back(canonical(p));
  std::sort(out.begin(), out.end(), [](const OutlinePath& a, const OutlinePath& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](Vec2 p, Vec2 q) {
      return p.y < q.y || (p.y == q.y && p.x < q.x);
    });
  });
  return out;
}

TEST(RimOutline, MatchesTheInsetOutlineWithoutDiagonalJunctions) {
  const std::vector<std::vector<Cell>> shapes{
      {{0, 0}},
      {{0, 0}, {1, 0}},
      {{0, 0}, {0, 1}, {1, 1}},
      {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}},                          // plus
      {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}},  // ring of eight
      {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}},                  // with a 2 x 2 block
  };
  for (const auto& cells : shapes) {
    for (double d : {3.0, 9.0, 2.5, -3.0}) {
      SCOPED_TRACE(::testing::Message() << cells.size() << " cells, d = " << d);
      const TileShape shape{cells, cells.back(), 80.0};
      EXPECT_EQ(canonical(rim_outline(shape, d)),
                canonical(generate_inset_polyomino_polygon(shape, d)));
    }
  }
}

bool has_point(const std::vector<OutlinePath>& paths, Vec2 p) {
  for (const OutlinePath& path : paths) {
    if (std::find(path.begin(), path.end(), p) != path.end())
      return true;
  }
  return false;
}

bool in_piece(const TileShape& shape, Vec2 p) {
  const int x = static_cast<int>(std::floor(p.x / shape.piece_size)) + shape.grid_pos.x;
  const int y = static_cast<int>(std::floor(p.y / shape.piece_size)) + shape.grid_pos.y;
  return is_tile_at_grid_position(shape, x, y);
}

TEST(RimOutline, DiagonalJunctionKeepsBothCellsConvexCorners) {
  // A ring whose hole (1, 0) touches the outside at board vertex (1, 1), between cells (0, 0) and
  // (1, 1); and the last piece of level 6 in the order its merges leave its cells, whose hole
  // (1, 1) touches the outside at board vertex (2, 2), between (2, 1) and (1, 2). Both orders of
  // the cells give the same rims.
  struct Case {
    std::vector<Cell> cells;
    Vec2 junction;      // local frame, anchor (0, 0)
    Vec2 first_corner;  // from the junction to the convex corner of one cell
  } cases[] = {
      {{{0, 0}, {0, -1}, {1, -1}, {2, -1}, {2, 0}, {2, 1}, {1, 1}}, {80, 80}, {-3, -3}},
      {{{0, 0}, {1, 0}, {1, 2}, {0, 1}, {2, 0}, {2, 1}, {0, 2}}, {160, 160}, {3, -3}},
  };
  for (Case& c : cases) {
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(::testing::Message() << c.junction.x << ", pass " << pass);
      const TileShape shape{c.cells, {0, 0}, 80.0};
      const auto rims = rim_outline(shape, 3.0);
      for (const OutlinePath& ring : rims) {
        EXPECT_EQ(is_clockwise_winding(ring), !is_hole_path(shape, ring));
        for (size_t i = 0; i < ring.size(); ++i) {
          // Every segment is one straight wall with the body on its inner side: 10 px in from
          // its middle lies in the piece, 10 px out does not.
          const Vec2 a = ring[i];
          const Vec2 b = ring[(i + 1) % ring.size()];
          ASSERT_TRUE(a.x == b.x || a.y == b.y) << "slanted segment at " << i;
          const Vec2 u = (b - a) / (b - a).length();
          const Vec2 out{u.y, -u.x};
          const Vec2 mid = (a + b) / 2.0;
          EXPECT_TRUE(in_piece(shape, mid - out * 10.0)) << "segment " << i;
          EXPECT_FALSE(in_piece(shape, mid + out * 10.0)) << "segment " << i;
        }
      }
      // Each cell keeps its own corner 3 px inside it; nothing joins the two.
      const Vec2 j = c.junction;
      const Vec2 k = c.first_corner;
      EXPECT_TRUE(has_point(rims, j + k));
      EXPECT_TRUE(has_point(rims, j - k));
      EXPECT_FALSE(has_point(rims, j + Vec2{k.x, -k.y}));
      EXPECT_FALSE(has_point(rims, j + Vec2{-k.x, k.y}));
      std::reverse(c.cells.begin(), c.cells.end());
    }
  }
}

TEST(RimOutline, NoCellsNoRings) {
  const TileShape empty{{}, {0, 0}, 80.0};
  EXPECT_TRUE(rim_outline(empty, 3.0).empty());
}

}  // namespace
}  // namespace obb
