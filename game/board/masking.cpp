/*
 * Draws the black fills, the border and the black lines over it from the board's geometry.
 * edge_cell and edge_segment share the index k, so the border pass can look up the cell behind a
 * segment and leave that segment out when a barrier is there. The mask pass draws the segments
 * left out, and is_junction_point decides whether each of their ends is lengthened or shortened.
 */
#include "board/masking.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "obb/color_mix.h"

namespace obb {
namespace {

bool near(Vec2 a, Vec2 b, double tolerance) {
  return std::abs(a.x - b.x) < tolerance && std::abs(a.y - b.y) < tolerance;
}

bool contains(std::span<const Cell> cells, Cell c) {
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}

Vec2 unit(Vec2 v) {
  const double len = v.length();
  return len > 0.0 ? v / len : Vec2{};
}

}  // namespace

Cell edge_cell(const BoardFrame& board, BoardEdge edge, int k) {
  const int last = board.grid_size - 1;
  switch (edge) {
    case BoardEdge::left:
      return {0, k};
    case BoardEdge::right:
      return {last, k};
    case BoardEdge::top:
      return {k, 0};
    case BoardEdge::bottom:
      return {k, last};
  }
  return {};
}

// With the default frame, the right edge and k = 2 give (700, 360) to (700, 440): x is 60 + 640, y
// starts at 200 + 2 * 80.
BorderSegment edge_segment(const BoardFrame& board, BoardEdge edge, int k) {
  const Vec2 o = board.grid_offset;
  const double s = board.cell_size;
  const double b = board.side();
  switch (edge) {
    case BoardEdge::left:
      return {o + Vec2{0, k * s}, o + Vec2{0, (k + 1) * s}};
    case BoardEdge::right:
      return {o + Vec2{b, k * s}, o + Vec2{b, (k + 1) * s}};
    case BoardEdge::top:
      return {o + Vec2{k * s, 0}, o + Vec2{(k + 1) * s, 0}};
    case BoardEdge::bottom:
      return {o + Vec2{k * s, b}, o + Vec2{(k + 1) * s, b}};
  }
  return {};
}

bool is_junction_point(Vec2 p, std::span<const BorderSegment> segments,
                       const std::optional<BoardFrame>& board) {
  constexpr double tol = 1.0;
  int ends = 0;
  for (const BorderSegment& s : segments) {
    if (near(s.start, p, tol) || near(s.end, p, tol))
      ++ends;
  }
  // The segment whose end is tested is in the list and gives one match itself, so a neighbour
  // shows as a second.
  if (ends > 1)
    return true;
  if (!board)
    return false;
  const Vec2 o = board->grid_offset;
  const double b = board->side();
  const bool on_x = std::abs(p.x - o.x) < tol || std::abs(p.x - (o.x + b)) < tol;
  const bool on_y = std::abs(p.y - o.y) < tol || std::abs(p.y - (o.y + b)) < tol;
  return on_x && on_y;
}

void draw_non_barrier_tiles_black(Canvas& canvas, const BoardFrame& board,
                                  std::span<const Cell> barrier_cells) {
  const std::set<Cell> barriers(barrier_cells.begin(), barrier_cells.end());
  const double s = board.cell_size;
  for (int x = 0; x < board.grid_size; ++x) {
    for (int y = 0; y < board.grid_size; ++y) {
      if (barriers.count({x, y}))
        continue;
      canvas.draw_rect({board.grid_offset + Vec2{x * s, y * s}, {s, s}}, BLACK);
    }
  }
}

void draw_masking_rectangles(Canvas& canvas, Rect2 playfield, Vec2 screen) {
  const double px = playfield.position.x;
  const double py = playfield.position.y;
  // The width serves as the height too, so the playfield must be square, as
  // BoardFrame::playfield() makes it.
  const double b = playfield.size.x;
  if (py > 0.0)
    canvas.draw_rect({{0.0, 0.0}, {screen.x, py}}, BLACK);
  if (py + b < screen.y)
    canvas.draw_rect({{0.0, py + b}, {screen.x, screen.y - py - b}}, BLACK);
  if (px > 0.0)
    canvas.draw_rect({{0.0, py}, {px, b}}, BLACK);
  if (px + b < screen.x)
    canvas.draw_rect({{px + b, py}, {screen.x - px - b, b}}, BLACK);
}

void draw_selective_border(Canvas& canvas, const BoardFrame& board,
                           std::span<const Cell> barrier_cells, double line_width, Color color) {
  const double a = line_width / 2.0;
  for (BoardEdge edge : BOARD_EDGES) {
    for (int k = 0; k < board.grid_size; ++k) {
      if (contains(barrier_cells, edge_cell(board, edge, k)))
        continue;
      const BorderSegment seg = edge_segment(board, edge, k);
      // Half a line width more at each end lets the lines meeting at a corner fill its outer
      // square.
      const Vec2 along = unit(seg.end - seg.start) * a;
      canvas.draw_line(seg.start - along, seg.end + along, color, line_width);
    }
  }
}

void draw_barrier_edge_masks(Canvas& canvas, const BoardFrame& board,
                             std::span<const Cell> barrier_cells, double line_width) {
  if (barrier_cells.empty())
    return;
  const double a = line_width / 2.0;
  const int last = board.grid_size - 1;
  for (BoardEdge edge : BOARD_EDGES) {
    // Gathered per edge, so corners are found through the board instead. Cells must not repeat: a
    // duplicate would match its own twin and turn free ends into junctions.
    std::vector<BorderSegment> segments;
    for (Cell c : barrier_cells) {
      // Cells off the board never match an edge.
      if (c.x < 0 || c.y < 0 || c.x > last || c.y > last)
        continue;
      const bool on_edge =
          (edge == BoardEdge::left && c.x == 0) || (edge == BoardEdge::right && c.x == last) ||
          (edge == BoardEdge::top && c.y == 0) || (edge == BoardEdge::bottom && c.y == last);
      if (!on_edge)
        continue;
      const int k = (edge == BoardEdge::left || edge == BoardEdge::right) ? c.y : c.x;
      segments.push_back(edge_segment(board, edge, k));
    }
    for (const BorderSegment& seg : segments) {
      const Vec2 along = unit(seg.end - seg.start) * a;
      // Shared ends and corners overlap; free ends stop short to spare the neighbouring border
      // line's extension. With the default frame, width 4 and barriers (2, 0) and (3, 0), the top
      // segments meet at x = 300 and overlap by 2 each way, while the run starts at 222 and ends
      // at 378.
      const Vec2 s =
          is_junction_point(seg.start, segments, board) ? seg.start - along : seg.start + along;
      const Vec2 e =
          is_junction_point(seg.end, segments, board) ? seg.end + along : seg.end - along;
      // One pixel wider on each side than a border of the same line_width.
      canvas.draw_line(s, e, BLACK, line_width + 2.0);
    }
  }
}

}  // namespace obb
