// The board: cells per side, the side of a cell in pixels and where the board sits on the screen.
// It fits itself to the screen's width, converts between cells and points for everyone else, and
// draws the lowest layer of the picture.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/background.h"
#include "board/board_owner.h"
#include "board/masking.h"
#include "engine/canvas_item.h"
#include "engine/signal.h"
#include "obb/types.h"

namespace obb {

class Grid : public CanvasItem {
 public:
  static constexpr double FALLBACK_SCREEN_W = 720.0;
  static constexpr double FALLBACK_SCREEN_H = 1280.0;

  Grid();

  // The node that owns the board (the scene's controller) and answers its questions; the scene
  // hands it over when it makes the board. Without one the board has no pieces and tells nothing.
  template <class Owner>
  void set_owner(Owner* owner) {
    owner_node_ = owner;
    owner_ = owner;
  }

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

  // --- Background (background_grid.cpp) ---
  // The animated background's colours, angle and clock, with their configurable fields.
  Background background;
  // Full-screen background mode: gradient backgrounds on and a type of the player's cycle.
  bool is_full_screen_background_mode() const;
  // Switches the type; "solid" adapts the colours at once. The board redraws; the owner redraws its
  // pieces (barriers look different in the two modes).
  void set_gradient_type(const std::string& type);
  // Derives the colour pair from the colours of the owner's movable pieces.
  void trigger_color_adaptation();
  void analyze_piece_colors_and_adapt_background(std::span<const Color> piece_colors);
  // The violet pair of a solve, with the strips turning at 10 degrees per second.
  void animate_to_solved_colors();
  // Back to 2 degrees per second and to colours adapted to the pieces (level change, undo).
  void reset_background_animation();
  void process(double dt) override;

  // --- Masking (masking_grid.cpp) ---
  BoardFrame board_frame() const { return {grid_size, cell_size, grid_offset}; }
  // The cells of every live barrier piece, as the owner gives them; none without an owner.
  std::vector<Cell> get_barrier_positions() const;
  // The black mask lines over the border along these barrier cells, drawn onto `target` (the
  // controller's masking overlay).
  void _draw_barrier_edge_masks_on_node(Canvas& target, std::span<const Cell> barrier_cells) const;
  // The masking overlay's drawing: nothing in the full-screen types, else the mask lines.
  void draw_masking_overlay(Canvas& target) const;

  void enter_tree() override;
  void exit_tree() override;
  void draw(Canvas& canvas) override;

 private:
  Vec2 screen_size() const;
  // The owner while its node lives, else nullptr.
  BoardOwner* owner() const { return owner_node_.alive() ? owner_ : nullptr; }

  Handle<Node> owner_node_;
  BoardOwner* owner_ = nullptr;
  ConnectionId resize_connection_ = 0;
};

}  // namespace obb
