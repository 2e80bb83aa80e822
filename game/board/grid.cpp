/*
 * Fits the board to the screen, converts between cells and points, and paints the board's layers.
 * Entering the tree prepares the background, schedules the first fit and subscribes to screen
 * resizes; leaving it undoes the subscription and clears the cell locator. A successful fit stores
 * the cell size and offset, which conversions and drawing then share, and afterwards tells the
 * owner.
 */
#include "board/grid.h"

#include <fmt/format.h>

#include "board/board_fit.h"
#include "board/board_owner.h"
#include "engine/cell_locator.h"
#include "engine/console.h"
#include "engine/scene_tree.h"

namespace obb {

Grid::Grid() : CanvasItem("Grid") {}

void Grid::enter_tree() {
  background.initialize();
  // The first fit is deferred rather than run inside this call, since it reaches out to the
  // owner's pieces, overlay and HUD.
  call_deferred([this] { resize_to_fit_screen(); });
  if (tree() != nullptr) {
    resize_connection_ =
        tree()->screen_resized.connect(this, [this](Vec2) { resize_to_fit_screen(); });
  }
  // Scripts find cells through the board on screen; the handle keeps them off a freed board.
  CellLocator::set([board = Handle<Grid>(this)](Cell cell) -> std::optional<Vec2> {
    if (const Grid* g = board.get())
      return g->to_global(g->grid_to_world(cell));
    return std::nullopt;
  });
}

void Grid::exit_tree() {
  // An id of 0 stands for no connection; resetting it below keeps a second exit from disconnecting
  // again.
  if (tree() != nullptr && resize_connection_ != 0)
    tree()->screen_resized.disconnect(resize_connection_);
  resize_connection_ = 0;
  CellLocator::set({});
}

void Grid::resize_to_fit_screen() {
  // The cell size and offset stay as they were set, and the owner is not told.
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
  // Both values must be stored before the owner is called, because placing pieces through
  // grid_to_world reads them.
  cell_size = fit->cell_size;
  grid_offset = fit->grid_offset;
  queue_redraw();
  if (BoardOwner* o = owner()) {
    o->place_pieces_on_board();
    o->update_masking_overlay();
    o->update_hud_layout();
  }
}

Vec2 Grid::grid_to_world(Cell grid_pos) const {
  // The point is in the board's own coordinates, so the cell locator passes it through to_global.
  return cell_to_center(grid_pos, cell_size, grid_offset);
}

Cell Grid::world_to_grid(Vec2 world_pos) const {
  // With offset 40 and cell size 80, x = 10 gives -0.375 and truncates to column 0, which
  // is_valid_grid_pos accepts.
  return point_to_cell(world_pos, cell_size, grid_offset);
}

bool Grid::is_valid_grid_pos(Cell grid_pos) const {
  return grid_pos.x >= 0 && grid_pos.x < grid_size && grid_pos.y >= 0 && grid_pos.y < grid_size;
}

Vec2 Grid::screen_size() const {
  // Outside a tree there is no screen to ask, so a fixed size stands in.
  if (tree() == nullptr)
    return {FALLBACK_SCREEN_W, FALLBACK_SCREEN_H};
  return tree()->screen_size();
}

// Lowest layers first: the full-screen background with black squares over every cell but the
// barriers', or black with the playfield gradient (or dark grey) cut off at the playfield; then the
// border, which leaves out barrier cells in the player's background types.
void Grid::draw(Canvas& canvas) {
  const Color black{0.0, 0.0, 0.0, 1.0};
  const Vec2 screen = screen_size();
  const Rect2 playfield{grid_offset, {board_side(), board_side()}};
  if (is_full_screen_background_mode()) {
    background.draw_full_screen(canvas, screen, gradient_type,
                                [this] { trigger_color_adaptation(); });
    // Comes after the full-screen layer, so the background stays visible around the board and
    // through the barrier cells.
    draw_non_barrier_tiles_black(canvas, board_frame(), get_barrier_positions());
  } else {
    canvas.draw_rect(Rect2{{0.0, 0.0}, screen}, black);
    if (!hide_playfield_background) {
      if (use_gradient_background)
        background.draw_enhanced_gradient_background(canvas, playfield, screen);
      else
        canvas.draw_rect(playfield, Color{0.15, 0.15, 0.15, 1.0});
    }
    // The turned strips reach far past the playfield, so they are trimmed after being drawn; the
    // grey rectangle already has the right size.
    if (use_gradient_background)
      draw_masking_rectangles(canvas, playfield, screen);
  }
  if (hide_border)
    return;
  // Tests the type alone, so the selective border also applies to these types when gradient
  // backgrounds are off.
  if (Background::is_full_screen_type(gradient_type))
    draw_selective_border(canvas, board_frame(), get_barrier_positions(), grid_line_width,
                          grid_color);
  else
    canvas.draw_rect(playfield, grid_color, false, grid_line_width);
}

}  // namespace obb
