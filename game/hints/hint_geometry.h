// The pure geometry of the hint visuals, in screen pixels: where a piece's arrow stands and how it
// is shaped, the segments of a final-shape outline and where hint labels go.
#pragma once

#include <optional>
#include <vector>

#include "engine/draw_list.h"
#include "obb/types.h"

namespace obb {

// The board's placement: the corner point (x, y) of the cell grid lies at
// grid_offset + (x, y) * cell_size.
struct BoardPlacement {
  double cell_size = 80.0;
  Vec2 grid_offset;
};

// The mean of the cells' centres; (0, 0) for no cells.
Vec2 arrow_anchor(const std::vector<Cell>& cells, const BoardPlacement& board);

// An arrow relative to its anchor: the head's triangle (tip first) and the shaft from the anchor
// to the head's base centre.
struct ArrowShape {
  static constexpr double HEAD_SIZE = 20.0;
  static constexpr double SHAFT_WIDTH = 6.0;
  static constexpr double TIP_REACH = 0.6;      // cells from the anchor to the tip
  static constexpr double BOUNCE_REACH = 0.3;   // cells the arrow travels while bouncing
  static constexpr double BOUNCE_HALF_S = 0.4;  // seconds out, and again back

  Vec2 tip;
  Vec2 base_center;
  Vec2 base_left;
  Vec2 base_right;
};
ArrowShape arrow_shape(Cell dir, double cell_size);
// Where the bounce carries the arrow from its anchor.
Vec2 arrow_bounce_offset(Cell dir, double cell_size);

// One straight outline segment in pixels.
struct OutlineSegment {
  static constexpr double LINE_WIDTH = 6.0;
  Vec2 from;
  Vec2 to;
  bool operator==(const OutlineSegment&) const = default;
};
// The outline of the cells: one segment per perimeter edge; horizontal ones lengthened by half the
// line width at each end so that they cover the corners where vertical ones meet them.
std::vector<OutlineSegment> outline_segments(const std::vector<Cell>& cells,
                                             const BoardPlacement& board);

// The box of a hint label: 40 px from the left, the screen width minus 80 wide, 60 high, its top
// half-way between the top bar's lower edge and the board, less 50.
struct LabelPlacement {
  static constexpr double DEFAULT_TOP_BAR_BOTTOM = 240.0;
  static constexpr double SIDE_MARGIN = 40.0;
  static constexpr double HEIGHT = 60.0;
  static constexpr double RAISE = 50.0;
};
Rect2 hint_label_rect(double top_bar_bottom, double grid_offset_y, double screen_width);

}  // namespace obb
