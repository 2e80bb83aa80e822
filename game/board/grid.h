// The board: cells per side, the side of a cell in pixels and where the board sits on the screen.
// It fits itself to the screen's width, converts between cells and points for everyone else, and
// draws the lowest layer of the picture.
#pragma once

#include <string>

#include "engine/canvas_item.h"
#include "engine/signal.h"
#include "obb/types.h"

namespace obb {

class Grid : public CanvasItem {
 public:
  static constexpr double FALLBACK_SCREEN_W = 720.0;
  static constexpr double FALLBACK_SCREEN_H = 1280.0;

  Grid();

  int grid_size = 8;
  double cell_size = 80.0;
  Vec2 grid_offset{60.0, 200.0};
  double margin = 40.0;
  bool disable_screen_fitting = false;
  Color grid_color{190.0 / 255.0, 190.0 / 255.0, 190.0 / 255.0, 1.0};
  double grid_line_width = 6.0;
  bool hide_border = false;
  bool hide_playfield_background = false;
  bool use_gradient_background = true;
  std::string gradient_type = "background";

  // Recomputes cell_size and grid_offset from the screen width; a board size outside 1..64 keeps
  // the previous fit (with a console line) rather than dividing by it.
  void resize_to_fit_screen();
  Vec2 grid_to_world(Cell grid_pos) const;
  Cell world_to_grid(Vec2 world_pos) const;
  bool is_valid_grid_pos(Cell grid_pos) const;
  double board_side() const { return grid_size * cell_size; }

  void enter_tree() override;
  void exit_tree() override;
  void draw(Canvas& canvas) override;

 private:
  Vec2 screen_size() const;

  ConnectionId resize_connection_ = 0;
};

}  // namespace obb
