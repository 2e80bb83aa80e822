/*
 * Checks how a set of cells becomes closed outline paths in pixels, both on the cell borders and
 * moved inwards by a distance. A shape carries its cells, the anchor cell whose corner is the
 * local origin, and the cell size, 80 here. The first tests compare whole paths as text and tell
 * bodies from holes by winding; the later ones cover growing, corners where two cells meet only
 * diagonally, and the edge helpers and the inset step on their own.
 */
#include "pieces/outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace obb {
namespace {

// Rounds to whole pixels so that tiny floating point differences do not matter, while the start
// point, the order of points and a closing repeat still do. The cast to int also keeps a negative
// zero from printing as "-0".
std::string describe(const OutlinePath& path) {
  std::string s;
  for (Vec2 p : path) {
    s += "(";
    s += std::to_string(static_cast<int>(round_half_away(p.x)));
    s += ",";
    s += std::to_string(static_cast<int>(round_half_away(p.y)));
    s += ")";
  }
  return s;
}

// Plain paths end with a repeat of their first point, inset paths do not. The outer boundary comes
// before a hole.
struct OutlineCase {
  const char* name;
  std::vector<Cell> tiles;  // in the piece's order; the first is the anchor
  std::vector<std::string> plain;
  std::vector<std::string> inset;  // d = 3
};

// With d = 3 a side at 0 moves to 3 and one at 80 to 77. At the inner corner of the L, (80,80)
// becomes (77,83), as both sides move into the body. For the same reason the ring's hole widens
// from 80..160 to 77..163. Vertices between cells on a straight side are kept, such as (0,3) in
// the domino.
const OutlineCase WORKED_EXAMPLES[] = {
    {"single cell", {{0, 0}}, {"(0,80)(0,0)(80,0)(80,80)(0,80)"}, {"(3,3)(77,3)(77,77)(3,77)"}},
    {"domino anchored right",
     {{1, 0}, {0, 0}},
     {"(0,80)(-80,80)(-80,0)(0,0)(80,0)(80,80)(0,80)"},
     {"(-77,3)(0,3)(77,3)(77,77)(0,77)(-77,77)"}},
    {"L of three",
     {{0, 0}, {1, 1}, {0, 1}},
     {"(80,160)(0,160)(0,80)(0,0)(80,0)(80,80)(160,80)(160,160)(80,160)"},
     {"(3,80)(3,3)(77,3)(77,83)(157,83)(157,157)(80,157)(3,157)"}},
    {"ring of eight",
     {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}},
     {"(160,240)(80,240)(0,240)(0,160)(0,80)(0,0)(80,0)(160,0)(240,0)(240,80)(240,160)(240,240)"
      "(160,240)",
      "(160,80)(80,80)(80,160)(160,160)(160,80)"},
     {"(3,80)(3,3)(80,3)(160,3)(237,3)(237,80)(237,160)(237,237)(160,237)(80,237)(3,237)(3,160)",
      "(77,163)(163,163)(163,77)(77,77)"}},
};

TEST(Outline, WorkedExamplesMatchPointForPoint) {
  for (const OutlineCase& c : WORKED_EXAMPLES) {
    SCOPED_TRACE(c.name);
    const TileShape shape{c.tiles, c.tiles.front(), 80.0};
    std::vector<std::string> plain;
    for (const auto& p : generate_polyomino_polygon(shape))
      plain.push_back(describe(p));
    std::vector<std::string> inset;
    for (const auto& p : generate_inset_polyomino_polygon(shape, 3.0))
      inset.push_back(describe(p));
    EXPECT_EQ(plain, c.plain);
    EXPECT_EQ(inset, c.inset);
  }
}

// With y growing downwards the outer path runs up the left side and then right along the top,
// which is clockwise; the hole runs the other way. Insetting must keep both directions, or the two
// could no longer be told apart.
TEST(Outline, WindingTellsBodyFromHole) {
  const std::vector<Cell> ring{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  const TileShape shape{ring, ring.front(), 80.0};
  const auto plain = generate_polyomino_polygon(shape);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_TRUE(is_clockwise_winding(plain[0]));
  EXPECT_FALSE(is_clockwise_winding(plain[1]));
  EXPECT_FALSE(is_hole_path(shape, plain[0]));
  EXPECT_TRUE(is_hole_path(shape, plain[1]));

  const auto inset = generate_inset_polyomino_polygon(shape, 3.0);
  ASSERT_EQ(inset.size(), 2u);
  EXPECT_TRUE(is_clockwise_winding(inset[0]));
  EXPECT_FALSE(is_clockwise_winding(inset[1]));
  EXPECT_FALSE(is_clockwise_winding({{0, 0}, {1, 0}}));  // fewer than 3 points
}

TEST(Outline, NegativeAndZeroInset) {
  const std::vector<Cell> one{{0, 0}};
  const TileShape shape{one, one.front(), 80.0};
  const auto grown = generate_inset_polyomino_polygon(shape, -3.0);
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_EQ(describe(grown[0]), "(-3,-3)(83,-3)(83,83)(-3,83)");

  // An inset of 0 passes the assembled path through, closing repeat included.
  const auto zero = generate_inset_polyomino_polygon(shape, 0.0);
  ASSERT_EQ(zero.size(), 1u);
  // Four corners and the repeated first point; the grown path above has only the four.
  EXPECT_EQ(zero[0].size(), 5u);
  EXPECT_TRUE(_vectors_equal(zero[0].front(), zero[0].back()));
}

TEST(Outline, HoleTouchingOuterBoundaryAtOneCornerGivesOnePath) {
  // Seven cells surround the empty (1,0), with (0,1) left out. The hole therefore meets the
  // outside at the vertex (80,80), where only (0,0) and (1,1) touch.
  const std::vector<Cell> cells{{0, 0}, {0, -1}, {1, -1}, {2, -1}, {2, 0}, {2, 1}, {1, 1}};
  const TileShape shape{cells, cells.front(), 80.0};
  const auto plain = generate_polyomino_polygon(shape);
  ASSERT_EQ(plain.size(), 1u);
  // Seven cells have 28 sides, and 6 shared borders take away 12, which leaves 16 edges and the
  // closing repeat.
  EXPECT_EQ(plain[0].size(), 17u);
  EXPECT_TRUE(is_clockwise_winding(plain[0]));
  int junction_passes = 0;
  // The last point is skipped because it repeats the first; a junction at the start would
  // otherwise count twice. The single path crosses the junction once on its way into the hole and
  // once on its way out.
  for (size_t i = 0; i + 1 < plain[0].size(); ++i) {
    junction_passes += is_diagonal_junction_vertex(shape, plain[0][i]) ? 1 : 0;
  }
  EXPECT_EQ(junction_passes, 2);

  const auto inset = generate_inset_polyomino_polygon(shape, 3.0);
  ASSERT_EQ(inset.size(), 1u);
  EXPECT_TRUE(is_clockwise_winding(inset[0]));
}

TEST(Outline, DiagonalJunctionFoundFromInsetPoints) {
  const std::vector<Cell> diag{{0, 0}, {1, 1}};
  const TileShape shape{diag, diag.front(), 80.0};
  EXPECT_TRUE(is_diagonal_junction_vertex(shape, {80, 80}));
  EXPECT_TRUE(is_diagonal_junction_vertex(shape, {77, 83}));  // 3 px off the vertex
  EXPECT_FALSE(is_diagonal_junction_vertex(shape, {0, 0}));
  const std::vector<Cell> l{{0, 0}, {1, 1}, {0, 1}};
  EXPECT_FALSE(is_diagonal_junction_vertex({l, l.front(), 80.0}, {80, 80}));  // three cells
}

TEST(Outline, EdgeFilteringAndKeys) {
  EXPECT_EQ(_create_edge_key({80, 0}, {0, 0}), _create_edge_key({0, 0}, {80, 0}));
  // Key coordinates are rounded, so 80.4 and 80 name the same edge, and the direction of the edge
  // does not matter either.
  EXPECT_EQ(_create_edge_key({0, 80}, {0, 0}), _create_edge_key({0, 0}, {0, 80.4}));
  const std::vector<Cell> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const TileShape shape{square, square.front(), 80.0};
  const auto all = get_polyomino_edges(shape, true);
  ASSERT_EQ(all.size(), 16u);
  EXPECT_EQ(all[0].center, Vec2(40, 40));
  // Each of the 4 shared borders is listed twice, once from either cell, and both copies drop out:
  // 16 - 8 = 8.
  EXPECT_EQ(filter_outer_edges(all).size(), 8u);
  EXPECT_TRUE(generate_polyomino_polygon({{}, {0, 0}, 80.0}).empty());
  EXPECT_TRUE(organize_edges_into_paths({}).empty());
}

// Input that cannot be inset comes back unchanged rather than as an empty path, so a caller still
// has something to draw.
TEST(Outline, InsetPassesThroughWhatItCannotPair) {
  const OutlinePath tri{{0, 0}, {80, 0}, {80, 80}, {0, 0}};
  EXPECT_EQ(tile_center_inset(tri, {}, 3.0), tri);
  EXPECT_EQ(tile_center_inset(tri, {{40, 40}}, 3.0), tri);  // too few centres
  EXPECT_EQ(tile_center_inset({{0, 0}, {1, 0}}, {{1, 1}}, 3.0), OutlinePath({{0, 0}, {1, 0}}));
}

}  // namespace
}  // namespace obb
