/*
 * Turns a piece's cells into closed outlines by listing the four sides of each cell, dropping the
 * sides that two cells share and chaining the rest end to end. The plain route sorts the edges and
 * steers around corners where cells meet only diagonally. The inset route keeps the centre of the
 * cell behind each segment, because that centre tells which way a point has to move. Both routes
 * then tell holes from outer boundaries and set the winding. A closed path repeats its first point
 * at the end until the inset drops it.
 */
#include "pieces/outline.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace obb {
namespace {

// Rounds the whole offset from the anchor. With cells of 70 pixels, the cell two columns to the
// right starts at x = 140, exactly where its left neighbour ends, so their corners can be joined.
Vec2 tile_origin(const TileShape& shape, Cell t) {
  return {round_half_away((t.x - shape.grid_pos.x) * shape.piece_size),
          round_half_away((t.y - shape.grid_pos.y) * shape.piece_size)};
}

// Which of the four joining tests an edge passes against a growing path, if any.
enum class Join { none, append_end, append_start, prepend_end, prepend_start };

// The tail is tested before the head, so an edge that touches both is appended and closes the
// path. The suffix names the end of the edge that becomes the new path end: for append_end the
// start touches and the end is added.
Join find_join(const OutlineEdge& e, Vec2 first, Vec2 last) {
  if (_vectors_equal(e.start, last))
    return Join::append_end;
  if (_vectors_equal(e.end, last))
    return Join::append_start;
  if (_vectors_equal(e.start, first))
    return Join::prepend_end;
  if (_vectors_equal(e.end, first))
    return Join::prepend_start;
  return Join::none;
}

// The point at which the edge touches the path for a given join.
Vec2 touching_point(const OutlineEdge& e, Join j) {
  return (j == Join::append_end || j == Join::prepend_end) ? e.start : e.end;
}

// Extends the path (and its centre list, when given) with the edge as the join says.
void extend(OutlinePath& path, std::vector<Vec2>* centers, const OutlineEdge& e, Join j) {
  switch (j) {
    case Join::append_end:
    case Join::append_start:
      path.push_back(j == Join::append_end ? e.end : e.start);
      if (centers)
        centers->push_back(e.center);
      break;
    case Join::prepend_end:
    case Join::prepend_start:
      // Point and centre both go in at the front; adding only one of them would shift every later
      // centre to the wrong segment.
      path.insert(path.begin(), j == Join::prepend_end ? e.end : e.start);
      if (centers)
        centers->insert(centers->begin(), e.center);
      break;
    case Join::none:
      break;
  }
}

// Start points in reading order; the test is not a strict weak ordering (0.1 tolerance on y), so
// the edges are ordered by a stable insertion sort.
bool starts_before(const OutlineEdge& a, const OutlineEdge& b) {
  if (std::abs(a.start.y - b.start.y) > 0.1)
    return a.start.y < b.start.y;
  return a.start.x < b.start.x;
}

// An edge moves forward only past edges it strictly precedes, so equal starts keep their input
// order. Starts at y = 0, 0.08 and 0.16 show why std::sort cannot be used: neighbours tie, but the
// outer two do not.
void insertion_sort_by_start(std::vector<OutlineEdge>& edges) {
  for (size_t i = 1; i < edges.size(); ++i) {
    OutlineEdge e = edges[i];
    size_t j = i;
    while (j > 0 && starts_before(e, edges[j - 1])) {
      edges[j] = edges[j - 1];
      --j;
    }
    edges[j] = e;
  }
}

bool point_on_segment(Vec2 p, Vec2 a, Vec2 b) {
  constexpr double eps = 1e-9;
  // Zero when p lies on the endless line through a and b; the box test below then confines it to
  // the segment.
  const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  if (std::abs(cross) > eps)
    return false;
  return p.x >= std::min(a.x, b.x) - eps && p.x <= std::max(a.x, b.x) + eps &&
         p.y >= std::min(a.y, b.y) - eps && p.y <= std::max(a.y, b.y) + eps;
}

// Even-odd rule; a point on an edge counts as inside.
bool point_in_path(Vec2 p, const OutlinePath& path) {
  bool inside = false;
  const size_t n = path.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = path[i];
    const Vec2 b = path[(i + 1) % n];
    if (point_on_segment(p, a, b))
      return true;
    // Counts the segments crossed by a ray going right from p. Being strict at one end only, the
    // test counts a vertex at p's height once where the path passes through it, and keeps
    // horizontal segments away from the division.
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x)
        inside = !inside;
    }
  }
  return inside;
}

double sign_of(double v) {
  return v > 0.0 ? 1.0 : -1.0;
}

// Does not stop at the target: a d larger than the gap goes past it and a negative d moves away. A
// coordinate already at the target stays.
double step_towards(double from, double to, double d) {
  if (to > from)
    return from + d;
  if (to < from)
    return from - d;
  return from;
}

}  // namespace

bool _vectors_equal(Vec2 a, Vec2 b, double tolerance) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance;
}

std::vector<OutlineEdge> get_polyomino_edges(const TileShape& shape, bool include_tile_centers) {
  std::vector<OutlineEdge> edges;
  edges.reserve(shape.tiles.size() * 4);
  const double r = round_half_away(shape.piece_size);
  for (Cell t : shape.tiles) {
    const Vec2 tl = tile_origin(shape, t);
    const Vec2 tr = tl + Vec2{r, 0.0};
    const Vec2 br = tl + Vec2{r, r};
    const Vec2 bl = tl + Vec2{0.0, r};
    const Vec2 c = include_tile_centers ? tl + Vec2{r / 2.0, r / 2.0} : Vec2{};
    // The sides run clockwise on screen, so two neighbouring cells list their shared side in
    // opposite directions.
    edges.push_back({tl, tr, c});
    edges.push_back({tr, br, c});
    edges.push_back({br, bl, c});
    edges.push_back({bl, tl, c});
  }
  return edges;
}

EdgeKey _create_edge_key(Vec2 a, Vec2 b) {
  std::pair<double, double> p{round_half_away(a.x), round_half_away(a.y)};
  std::pair<double, double> q{round_half_away(b.x), round_half_away(b.y)};
  if (q.first < p.first || (q.first == p.first && q.second < p.second))
    std::swap(p, q);
  return {p, q};
}

// A side counted once has a cell of the piece on one side only. The cells must be distinct: a cell
// listed twice has its sides counted at least twice and disappears from the outline.
std::vector<OutlineEdge> filter_outer_edges(const std::vector<OutlineEdge>& edges) {
  std::map<EdgeKey, int> counts;
  for (const OutlineEdge& e : edges)
    ++counts[_create_edge_key(e.start, e.end)];
  std::vector<OutlineEdge> outer;
  for (const OutlineEdge& e : edges) {
    if (counts[_create_edge_key(e.start, e.end)] == 1)
      outer.push_back(e);
  }
  return outer;
}

std::vector<CentredPath> organize_edges_into_paths(const std::vector<OutlineEdge>& edges) {
  std::vector<CentredPath> result;
  std::vector<OutlineEdge> work = edges;
  while (!work.empty()) {
    const OutlineEdge first = work.front();
    work.erase(work.begin());
    CentredPath cp{{first.start, first.end}, {first.center}};
    bool grew = true;
    while (grew) {
      grew = false;
      for (size_t i = 0; i < work.size(); ++i) {
        const Join j = find_join(work[i], cp.path.front(), cp.path.back());
        if (j == Join::none)
          continue;
        extend(cp.path, &cp.centers, work[i], j);
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
        grew = true;
        // The path has a new end and the indexes have shifted, so the search starts again from the
        // first remaining edge.
        break;
      }
    }
    result.push_back(std::move(cp));
  }
  return result;
}

// Take cells (0,0) and (1,1) of 70 pixels, which touch only at (70,70). The path runs along the
// first cell's top and right sides to that corner, then grows at its head over the left side
// instead. Only then does it accept the bottom side at the junction, which closes the loop and
// leaves the second cell a path of its own.
std::vector<OutlinePath> organize_edges_into_simple_paths(const TileShape& shape,
                                                          const std::vector<OutlineEdge>& edges) {
  std::vector<OutlinePath> result;
  std::vector<OutlineEdge> work = edges;
  insertion_sort_by_start(work);
  while (!work.empty()) {
    const OutlineEdge first = work.front();
    work.erase(work.begin());
    OutlinePath path{first.start, first.end};
    while (true) {
      // Prefer an edge that does not pass through a diagonal junction; fall back to the first.
      size_t chosen = work.size();
      Join chosen_join = Join::none;
      for (size_t i = 0; i < work.size(); ++i) {
        const Join j = find_join(work[i], path.front(), path.back());
        if (j == Join::none)
          continue;
        // Remembers the first edge that fits, used only if every fitting edge touches at a
        // diagonal junction.
        if (chosen == work.size()) {
          chosen = i;
          chosen_join = j;
        }
        if (!is_diagonal_junction_vertex(shape, touching_point(work[i], j))) {
          chosen = i;
          chosen_join = j;
          break;
        }
      }
      if (chosen == work.size())
        break;
      extend(path, nullptr, work[chosen], chosen_join);
      work.erase(work.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    result.push_back(std::move(path));
  }
  return result;
}

bool is_tile_at_grid_position(const TileShape& shape, int grid_x, int grid_y) {
  const Cell c{grid_x, grid_y};
  return std::find(shape.tiles.begin(), shape.tiles.end(), c) != shape.tiles.end();
}

bool is_diagonal_junction_vertex(const TileShape& shape, Vec2 p) {
  // The point is local, so the anchor is added back: at size 70 with the anchor at (2,3), the
  // point (70,0) is grid corner (3,3), the top-left corner of cell (3,3).
  const int gx = static_cast<int>(round_half_away(p.x / shape.piece_size)) + shape.grid_pos.x;
  const int gy = static_cast<int>(round_half_away(p.y / shape.piece_size)) + shape.grid_pos.y;
  const bool tl = is_tile_at_grid_position(shape, gx - 1, gy - 1);
  const bool tr = is_tile_at_grid_position(shape, gx, gy - 1);
  const bool bl = is_tile_at_grid_position(shape, gx - 1, gy);
  const bool br = is_tile_at_grid_position(shape, gx, gy);
  // Three or four cells around the corner would also contain a diagonal pair, so the count has to
  // be settled first.
  if (tl + tr + bl + br != 2)
    return false;
  return (tl && br) || (tr && bl);
}

// An outer boundary encloses the centre of at least one cell of the piece. In a ring of eight
// cells the inner path encloses only the empty middle, so no centre is found and it is a hole.
bool is_hole_path(const TileShape& shape, const OutlinePath& path) {
  if (path.size() < 3)
    return true;
  const double half = shape.piece_size / 2.0;
  for (Cell t : shape.tiles) {
    const Vec2 c{(t.x - shape.grid_pos.x) * shape.piece_size + half,
                 (t.y - shape.grid_pos.y) * shape.piece_size + half};
    if (point_in_path(c, path))
      return false;
  }
  return true;
}

bool is_clockwise_winding(const OutlinePath& path) {
  if (path.size() < 3)
    return false;
  double s = 0.0;
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2 a = path[i];
    const Vec2 b = path[(i + 1) % path.size()];
    // Sums to twice the signed area. With y downward, the square (0,0), (70,0), (70,70), (0,70)
    // gives 70 * 0 - 70 * 140 = -9800, so a negative sum means clockwise.
    s += (b.x - a.x) * (b.y + a.y);
  }
  return s < 0.0;
}

OutlinePath set_path_winding(const OutlinePath& path, bool clockwise) {
  if (is_clockwise_winding(path) == clockwise)
    return path;
  return OutlinePath(path.rbegin(), path.rend());
}

// Moves each point by d into the body, using the cells of the two segments that meet there. When
// there is nothing to do or the input does not fit, the path comes back as it was, closing point
// included.
OutlinePath tile_center_inset(const OutlinePath& path, const std::vector<Vec2>& centers,
                              double inset_distance) {
  const double d = inset_distance;
  if (path.size() < 3 || centers.empty() || std::abs(d) < 0.001)
    return path;

  size_t count = path.size();
  if (_vectors_equal(path.back(), path.front()))
    --count;
  OutlinePath pts;
  std::vector<Vec2> cs;
  for (size_t i = 0; i < count; ++i) {
    if (!pts.empty() && _vectors_equal(path[i], pts.back()))
      continue;
    pts.push_back(path[i]);
    if (i < centers.size())
      cs.push_back(centers[i]);
  }
  // An open path has one centre fewer than it has points, so it ends here unchanged.
  if (pts.size() != cs.size())
    return path;

  const size_t n = pts.size();
  OutlinePath out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = pts[i];
    const Vec2 cp = cs[(i + n - 1) % n];  // cell of the segment arriving at p
    const Vec2 cc = cs[i];                // cell of the segment leaving p
    // Both segments belong to one cell, so this is an outward corner: with centre (35,35) and d =
    // 3, (0,0) becomes (3,3).
    if (_vectors_equal(cp, cc)) {
      out.push_back({step_towards(p.x, cc.x, d), step_towards(p.y, cc.y, d)});
      continue;
    }
    // For neighbours in a row the midpoint lies on their shared side, so only one axis moves.
    // Centres (35,35) and (105,35) with p = (70,0) and d = 3 give (70,3), and no gap opens between
    // the cells.
    const Vec2 m = (cp + cc) / 2.0;
    const double dx = m.x - p.x;
    const double dy = m.y - p.y;
    if (std::abs(dx) < 0.1 && std::abs(dy) < 0.1) {
      // The two cells meet here only at their corners: move away from both neighbours.
      const Vec2 a = pts[(i + n - 1) % n] - p;
      const Vec2 b = pts[(i + 1) % n] - p;
      // At an inward corner p = (70,70) reached from (70,0) and left towards (140,70), the second
      // case applies and d = 3 gives (67,73), inside the cell below and to the left.
      if (std::abs(a.x) > std::abs(a.y) && std::abs(b.y) > std::abs(b.x)) {
        out.push_back({p.x - sign_of(a.x) * d, p.y - sign_of(b.y) * d});
      } else if (std::abs(a.y) > std::abs(a.x) && std::abs(b.x) > std::abs(b.y)) {
        out.push_back({p.x - sign_of(b.x) * d, p.y - sign_of(a.y) * d});
      } else {
        out.push_back(p);
      }
      continue;
    }
    Vec2 q = p;
    if (std::abs(dx) > 0.1)
      q.x = step_towards(p.x, m.x, d);
    if (std::abs(dy) > 0.1)
      q.y = step_towards(p.y, m.y, d);
    out.push_back(q);
  }
  return out;
}

std::vector<OutlinePath> generate_polyomino_polygon(const TileShape& shape) {
  std::vector<OutlinePath> result;
  if (shape.tiles.empty())
    return result;
  const auto outer = filter_outer_edges(get_polyomino_edges(shape, false));
  for (OutlinePath& path : organize_edges_into_simple_paths(shape, outer)) {
    if (path.size() < 3)
      continue;
    const bool hole = is_hole_path(shape, path);
    result.push_back(set_path_winding(path, !hole));
  }
  return result;
}

std::vector<OutlinePath> generate_inset_polyomino_polygon(const TileShape& shape,
                                                          double inset_distance) {
  std::vector<OutlinePath> result;
  if (shape.tiles.empty())
    return result;
  const auto outer = filter_outer_edges(get_polyomino_edges(shape, true));
  for (const CentredPath& cp : organize_edges_into_paths(outer)) {
    if (cp.path.size() < 3)
      continue;
    OutlinePath q = tile_center_inset(cp.path, cp.centers, inset_distance);
    if (q.size() < 3)
      continue;
    // Judged on the path before the inset. At size 70 an inset of 35 pushes the path of a one-cell
    // hole onto the surrounding cell centres, which would then count as enclosed.
    const bool hole = is_hole_path(shape, cp.path);
    result.push_back(set_path_winding(q, !hole));
  }
  return result;
}

}  // namespace obb
