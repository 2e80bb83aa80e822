/*
 * Turns board cells and directions into pixel positions for the hint visuals. The functions keep
 * no state and can be called in any order. Anchors and outlines share one mapping from cell
 * corners to pixels, while arrow shapes and bounce offsets are relative to the anchor, so the
 * caller adds the two.
 */
#include "hints/hint_geometry.h"

#include <cmath>

#include "puzzle/hint_final_shape.h"

namespace obb {

Vec2 arrow_anchor(const std::vector<Cell>& cells, const BoardPlacement& board) {
  if (cells.empty())
    return {0.0, 0.0};
  double sx = 0.0;
  double sy = 0.0;
  for (const Cell& c : cells) {
    sx += c.x;
    sy += c.y;
  }
  const double n = static_cast<double>(cells.size());
  // The added 0.5 moves from a cell's corner to its centre: cells (0,0) and (1,0) at size 80 with
  // no offset give (80, 40).
  return board.grid_offset + Vec2(sx / n + 0.5, sy / n + 0.5) * board.cell_size;
}

ArrowShape arrow_shape(Cell dir, double cell_size) {
  const Vec2 d(dir.x, dir.y);
  const double length = d.length();
  // A zero direction gives a zero vector instead of dividing by zero, and the arrow collapses to a
  // point.
  const Vec2 u = length > 0.0 ? d / length : Vec2{};
  const Vec2 p(-u.y, u.x);
  ArrowShape shape;
  shape.tip = d * (ArrowShape::TIP_REACH * cell_size);
  // For direction (1,0) and cell size 80 the tip is (48,0), the base centre (40,0) and the base
  // corners (40,10) and (40,-10).
  shape.base_center = shape.tip - u * (0.4 * ArrowShape::HEAD_SIZE);
  shape.base_left = shape.base_center + p * (ArrowShape::HEAD_SIZE / 2.0);
  shape.base_right = shape.base_center - p * (ArrowShape::HEAD_SIZE / 2.0);
  return shape;
}

Vec2 arrow_bounce_offset(Cell dir, double cell_size) {
  return Vec2(dir.x, dir.y) * (ArrowShape::BOUNCE_REACH * cell_size);
}

std::vector<OutlineSegment> outline_segments(const std::vector<Cell>& cells,
                                             const BoardPlacement& board) {
  std::vector<OutlineSegment> out;
  const auto point = [&board](Cell corner) {
    return board.grid_offset + Vec2(corner.x, corner.y) * board.cell_size;
  };
  for (const puzzle::OutlineEdge& edge : puzzle::perimeter_edges(cells)) {
    OutlineSegment s{point(edge.from), point(edge.to)};
    if (std::abs(s.to.y - s.from.y) < 0.1) {
      const double reach = OutlineSegment::LINE_WIDTH / 2.0;
      // Edges may run either way, so the sign pushes both ends outward: 0 to 80 becomes -3 to 83,
      // and 80 to 0 becomes 83 to -3.
      const double sign = s.to.x >= s.from.x ? 1.0 : -1.0;
      s.from.x -= sign * reach;
      s.to.x += sign * reach;
    }
    out.push_back(s);
  }
  return out;
}

Rect2 hint_label_rect(double top_bar_bottom, double grid_offset_y, double screen_width) {
  const double gap = grid_offset_y - top_bar_bottom;
  // With the bar ending at 240 and the board at 400, the top is 240 + 80 - 50 = 270.
  const double top = top_bar_bottom + gap / 2.0 - LabelPlacement::RAISE;
  return {{LabelPlacement::SIDE_MARGIN, top},
          {screen_width - 2.0 * LabelPlacement::SIDE_MARGIN, LabelPlacement::HEIGHT}};
}

}  // namespace obb
