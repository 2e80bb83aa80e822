#include "board/grid.h"

#include <fmt/format.h>

#include "board/board_fit.h"
#include "engine/console.h"
#include "engine/scene_tree.h"

namespace obb {

Grid::Grid() : CanvasItem("Grid") {}

void Grid::enter_tree() {
  call_deferred([this] { resize_to_fit_screen(); });
  if (tree() != nullptr) {
    resize_connection_ =
        tree()->screen_resized.connect(this, [this](Vec2) { resize_to_fit_screen(); });
  }
}

void Grid::exit_tree() {
  if (tree() != nullptr && resize_connection_ != 0)
    tree()->screen_resized.disconnect(resize_connection_);
  resize_connection_ = 0;
}

void Grid::resize_to_fit_screen() {
  if (disable_screen_fitting) {
    queue_redraw();
    return;
  }
  if (tree() == nullptr)
    return;
  const auto fit = fit_board_to_screen(tree()->screen_size(), grid_size, margin);
  if (!fit) {
    console::print(fmt::format("Grid: grid_size {} outside {}..{}, keeping the previous fit",
                               grid_size, MIN_GRID_SIZE, MAX_GRID_SIZE));
    return;
  }
  cell_size = fit->cell_size;
  grid_offset = fit->grid_offset;
  queue_redraw();
}

Vec2 Grid::grid_to_world(Cell grid_pos) const {
  return cell_to_center(grid_pos, cell_size, grid_offset);
}

Cell Grid::world_to_grid(Vec2 world_pos) const {
  return point_to_cell(world_pos, cell_size, grid_offset);
}

bool Grid::is_valid_grid_pos(Cell grid_pos) const {
  return grid_pos.x >= 0 && grid_pos.x < grid_size && grid_pos.y >= 0 && grid_pos.y < grid_size;
}

Vec2 Grid::screen_size() const {
  if (tree() == nullptr)
    return {FALLBACK_SCREEN_W, FALLBACK_SCREEN_H};
  return tree()->screen_size();
}

// Playfield mode: black screen, dark grey playfield, outline border. The full-screen background
// types draw over this once the background drawing exists.
void Grid::draw(Canvas& canvas) {
  const Color black{0.0, 0.0, 0.0, 1.0};
  const Rect2 playfield{grid_offset, {board_side(), board_side()}};
  canvas.draw_rect(Rect2{{0.0, 0.0}, screen_size()}, black);
  if (!hide_playfield_background)
    canvas.draw_rect(playfield, Color{0.15, 0.15, 0.15, 1.0});
  if (!hide_border)
    canvas.draw_rect(playfield, grid_color, false, grid_line_width);
}

}  // namespace obb
