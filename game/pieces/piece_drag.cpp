// Dragging a piece: it follows the finger along one axis, never further than its free distance plus
// a small overshoot, and on release either slides all the way or snaps back.
#include <cmath>

#include "pieces/polyomino.h"

namespace obb {

// Records the finger and the cells that every later drag step measures from; a piece that is
// sliding, merging or already dragged is left alone.
void Polyomino::start_drag(Vec2 point) {
  if (!is_movable() || is_sliding || drag.is_dragging || is_merging)
    return;
  if (!is_pressed)
    animate_press();
  drag.is_dragging = true;
  drag.drag_start_world_pos = point;
  drag.drag_direction = {0, 0};
  drag.drag_max_distance = 0;
  drag.drag_current_distance = 0.0;
  drag.drag_start_grid_positions = get_absolute_tile_positions();
}

void Polyomino::update_drag(Vec2 point) {
  if (!drag.is_dragging || !is_movable())
    return;
  const Vec2 w = point - drag.drag_start_world_pos;
  // Back under the threshold, the chosen direction is kept but the distance becomes zero, so a
  // release now cancels.
  if (w.length() < drag.drag_threshold) {
    drag.drag_current_distance = 0.0;
    if (drag.drag_direction == Cell{0, 0})
      update_world_position();
    return;
  }
  Cell direction;
  double distance = 0.0;
  if (std::fabs(w.x) > std::fabs(w.y)) {
    direction = w.x > 0 ? Cell{1, 0} : Cell{-1, 0};
    distance = std::fabs(w.x) / piece_size;
  } else {
    direction = w.y > 0 ? Cell{0, 1} : Cell{0, -1};
    distance = std::fabs(w.y) / piece_size;
  }
  // The free distance is measured only when the direction changes, not on each finger movement.
  if (direction != drag.drag_direction) {
    drag.drag_direction = direction;
    drag.drag_max_distance = calculate_max_slide_distance(direction);
  }
  // In cells: 150 pixels at size 70 is about 2.14, but with one free cell and the default
  // overshoot the piece stops at 1.15.
  drag.drag_current_distance =
      std::min(distance, drag.drag_max_distance + drag.drag_overshoot_amount);
  update_drag_positions();
}

void Polyomino::update_drag_positions() {
  if (drag.drag_start_grid_positions.empty())
    return;
  const Vec2 start = rest_position_of(drag.drag_start_grid_positions.front());
  const Vec2 along{static_cast<double>(drag.drag_direction.x),
                   static_cast<double>(drag.drag_direction.y)};
  // Computed from the starting cell each time, so rounding does not add up over the drag.
  const Vec2 p = start + along * (drag.drag_current_distance * piece_size);
  set_position({round_half_away(p.x), round_half_away(p.y)});
}

void Polyomino::finish_drag() {
  if (!drag.is_dragging || !is_movable())
    return;
  if (is_pressed)
    animate_release();
  // Half a cell is enough to commit to the whole free distance: dragged 0.6 with three cells free,
  // the piece slides three. cancel_drag needs is_dragging still set, so it is cleared only after
  // this branch.
  if (drag.drag_max_distance == 0 || drag.drag_current_distance < 0.5) {
    cancel_drag();
    return;
  }
  drag.is_dragging = false;
  slide_to_position(
      drag.drag_start_grid_positions.front() + drag.drag_direction * drag.drag_max_distance,
      drag.drag_direction);
}

void Polyomino::cancel_drag() {
  if (!drag.is_dragging)
    return;
  if (is_pressed)
    animate_release();
  drag.is_dragging = false;
  drag.drag_current_distance = 0.0;
  update_world_position();
}

}  // namespace obb
