// Outline geometry of a piece: turns its cells into closed paths in the piece's local frame (origin
// at the top-left corner of the anchor cell, y downward). The plain outline follows the cell
// borders; the inset outline keeps the piece joined across its internal borders while it is drawn
// smaller than its cells. Outer boundaries wind clockwise on screen, holes counter-clockwise, so
// the bevel drawing knows on which side of a segment the body lies. All functions are pure.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "obb/types.h"

namespace obb {

// The cells of one piece as the outline sees them.
struct TileShape {
  std::span<const Cell> tiles;  // absolute board cells, in the piece's order
  Cell grid_pos;                // the anchor: origin of the local frame
  double piece_size = 70.0;     // side of one cell in pixels
};

struct OutlineEdge {
  Vec2 start;
  Vec2 end;
  Vec2 center;  // centre of the cell that contributed the edge (when asked for)
};

using OutlinePath = std::vector<Vec2>;

// A path together with the centre of the cell behind each of its segments (entry i belongs to the
// segment from point i to point i + 1).
struct CentredPath {
  OutlinePath path;
  std::vector<Vec2> centers;
};

// The same key for both directions of an edge: rounded end points, smaller x (then y) first.
using EdgeKey = std::pair<std::pair<double, double>, std::pair<double, double>>;

std::vector<OutlineEdge> get_polyomino_edges(const TileShape& shape,
                                             bool include_tile_centers = false);
std::vector<OutlineEdge> filter_outer_edges(const std::vector<OutlineEdge>& edges);
EdgeKey _create_edge_key(Vec2 a, Vec2 b);
std::vector<CentredPath> organize_edges_into_paths(const std::vector<OutlineEdge>& edges);
std::vector<OutlinePath> organize_edges_into_simple_paths(const TileShape& shape,
                                                          const std::vector<OutlineEdge>& edges);
bool _vectors_equal(Vec2 a, Vec2 b, double tolerance = 0.001);
bool is_tile_at_grid_position(const TileShape& shape, int grid_x, int grid_y);
bool is_diagonal_junction_vertex(const TileShape& shape, Vec2 p);
bool is_hole_path(const TileShape& shape, const OutlinePath& path);
bool is_clockwise_winding(const OutlinePath& path);
OutlinePath set_path_winding(const OutlinePath& path, bool clockwise);
OutlinePath tile_center_inset(const OutlinePath& path, const std::vector<Vec2>& centers,
                              double inset_distance);
std::vector<OutlinePath> generate_polyomino_polygon(const TileShape& shape);
std::vector<OutlinePath> generate_inset_polyomino_polygon(const TileShape& shape,
                                                          double inset_distance);

}  // namespace obb
