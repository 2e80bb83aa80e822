// The board's background duties: the type the player chose, the colour adaptation to the level's
// pieces, the solved palette and the per-frame animation. The colour state itself is Background's.
#include <vector>

#include "board/board_owner.h"
#include "board/grid.h"

namespace obb {

bool Grid::is_full_screen_background_mode() const {
  return use_gradient_background && Background::is_full_screen_type(gradient_type);
}

void Grid::set_gradient_type(const std::string& type) {
  gradient_type = type;
  if (type == "solid" && background.adaptive_colors)
    trigger_color_adaptation();
  queue_redraw();
}

void Grid::trigger_color_adaptation() {
  if (const BoardOwner* o = owner())
    analyze_piece_colors_and_adapt_background(o->get_movable_piece_colors());
  background.apply_targets_if_solid(gradient_type);
}

void Grid::analyze_piece_colors_and_adapt_background(std::span<const Color> piece_colors) {
  if (background.analyze_piece_colors_and_adapt_background(piece_colors, gradient_type))
    queue_redraw();
}

void Grid::animate_to_solved_colors() {
  background.animate_to_solved_colors(*this);
  queue_redraw();  // the solid type shows the solved pair at once
}

void Grid::reset_background_animation() {
  background.reset_rotation_speed(*this);
  trigger_color_adaptation();
  queue_redraw();
}

void Grid::process(double dt) {
  // The background moves slowly: a window at rest may show it at a lower rate.
  if (background.process(dt, gradient_type, use_gradient_background))
    queue_ambient_redraw();
}

}  // namespace obb
