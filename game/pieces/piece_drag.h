// A piece's drag: where the finger went down, the cells at that moment, the axis the finger chose
// and how far along it the piece follows, with its tuning.
#pragma once

#include <vector>

#include "obb/types.h"

namespace obb {

struct PieceDrag {
  bool is_dragging = false;
  Vec2 drag_start_world_pos;
  std::vector<Cell> drag_start_grid_positions;
  Cell drag_direction;
  int drag_max_distance = 0;
  double drag_current_distance = 0.0;
  double drag_threshold = 10.0;
  double drag_overshoot_amount = 0.15;
};

}  // namespace obb
