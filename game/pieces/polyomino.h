// One piece on the board, the view of one piece of a LiveBoard: its anchor, sliding, dragging and
// the press feedback, the merge animations, and the drawing and effect state the look of a piece is
// made from. Its cells are the board's: slides and the occupancy test go through the board's rules,
// and `tiles` is the copy the drawing reads, taken from the board whenever its cells change there.
// A piece that no owner put on a board keeps a board of its own, holding only itself. The state
// of its drag, its look and its completion effect live in helper objects (`drag`, `look`,
// `celebration`).
//
// Frames: `tiles` are board cells; the node's position lies in the owner's frame; drawing happens
// in the local frame whose origin is the top-left corner of the anchor cell `grid_pos`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/signal.h"
#include "engine/tween.h"
#include "obb/types.h"
#include "pieces/celebration_state.h"
#include "pieces/live_board.h"
#include "pieces/outline_cache.h"
#include "pieces/piece_drag.h"
#include "pieces/piece_look.h"
#include "puzzle/piece_type.h"

namespace obb {

class Grid;
class PieceOwner;

class Polyomino : public CanvasItem {
 public:
  enum class EffectType { LIGHT_SPIN, BOUNCE, STRETCH, SPIN, ORBIT, COLOR_FLICKER, RACE, EXPLODE };
  enum class ApplicationMode { WHOLE_PIECE, PER_TILE_STAGGERED };

  Polyomino();

  // --- Model and movement ---
  // The drawn copy of the board's cells; never empty once initialised; first element is the anchor.
  std::vector<Cell> tiles;
  Cell grid_pos;
  Cell target_grid_pos;
  puzzle::PieceType piece_type;
  int poly_id = -1;
  bool is_splash_piece = false;
  Handle<Grid> grid;  // not owned
  double piece_size = 70.0;
  Vec2 position_offset;
  double slide_speed = 1000.0;
  double overshoot_distance = 20.0;
  double overshoot_duration = 0.1;
  double acceleration_factor = 1.3;
  bool is_sliding = false;
  bool is_selected = false;
  PieceDrag drag;
  bool is_pressed = false;
  double press_shrink_amount = 6.0;
  double press_animation_duration = 0.2;
  double inset_distance = 3.0;
  double base_inset_distance = 3.0;
  bool is_merging = false;

  // --- Merge animations ---
  double merge_grow_amount = 6.0;
  double merge_peak_grow_amount = 12.0;
  double merge_shrink_amount = 6.0;
  double merge_animation_duration = 0.2;

  // --- Drawing and the completion effect's state ---
  Color piece_color{0.0, 0.0, 1.0, 1.0};
  PieceLook look;
  CelebrationState celebration;

  // The last outlines built for this piece, reused while its cells and inset stay the same.
  mutable OutlineCache outline_cache;

  // Raised when a slide or bump animation ends, after `is_sliding` was cleared.
  Signal<> slide_finished;

  // --- Model and movement (polyomino.cpp) ---
  // Makes this the view of the board's piece `key`, for a piece the board made (a merge); the
  // owner calls it before `initialize`. Otherwise `initialize` puts the piece on the owner's board.
  void attach_to_board(LiveBoard* board, LiveBoard::Key key);
  LiveBoard::Key board_key() const { return board_key_; }
  // Takes the cells the board now holds for this piece into `tiles` (after an undo restored them).
  void take_cells_from_board();
  // `initial_grid_pos` is accepted and ignored: the anchor is the first cell after ordering. The
  // ordered cells become the board's cells of this piece.
  void initialize(const std::vector<Cell>& tile_positions, Cell initial_grid_pos, Grid* grid_ref,
                  const puzzle::PieceType& p_type = {}, int id = -1);
  void normalize_tile_order();
  static Vec2 get_tiles_center_static(const std::vector<Cell>& cells);
  void update_world_position();
  void set_selected(bool selected);
  // The board's cells of this piece.
  const std::vector<Cell>& get_absolute_tile_positions() const;
  Cell get_grid_position() const { return grid_pos; }
  bool overlaps_with(const Polyomino* other) const;
  bool can_merge_with(const Polyomino* other) const;
  bool is_movable() const { return piece_type.is_movable(); }
  bool is_barrier() const { return piece_type.is_barrier(); }
  bool is_position_occupied_by_others(Cell cell) const;
  Cell calculate_slide_destination(Cell direction) const;
  int calculate_max_slide_distance(Cell direction) const;
  void attempt_slide(Cell direction);
  void slide_to_position(Cell new_anchor_pos, Cell direction);
  // Length in seconds of a slide's first leg over d pixels (the settle adds overshoot_duration).
  double slide_duration(double distance) const;
  void animate_press();
  void animate_release();
  // After the board re-fitted itself: the piece takes the new cell size and its place for its
  // cells; a slide under way ends at its target at once (and announces its end), a drag follows
  // the finger on the new board.
  void take_place_on_board();
  // Puts the piece at rest at once: no slide, drag, press or merge animation running, not
  // merging, resting inset, the board's cells drawn, anchor on the first cell. Used when an undo
  // restores the piece.
  void settle_at_rest();

  // --- Drag (piece_drag.cpp) ---
  void start_drag(Vec2 point);
  void update_drag(Vec2 point);
  void update_drag_positions();
  void finish_drag();
  void cancel_drag();

  // --- Merge animations (merge_animations.cpp) ---
  void animate_merge_grow();
  void animate_merge_shrink_and_restore();

  // --- Completion effects (celebrations.cpp, celebrations_whole_piece.cpp,
  // celebrations_per_tile.cpp) ---
  // The solve's effect: dulled yellow, draw layer 150, then the effect in the given mode.
  void animate_level_completion_modular(EffectType effect_type,
                                        ApplicationMode app_mode = ApplicationMode::WHOLE_PIECE);
  // The shorter entry of the tutorial's end and the title sequence; the layer stays.
  void animate_level_completion(int effect_index = 0);
  // Every effect value back to neutral (drawing modes, per-cell maps, transform, light, layer 0).
  // Animations still running are not stopped.
  void reset_celebration_effects();
  void animate_celebration_bounce();
  void animate_celebration_stretch_alternating();
  void animate_celebration_spin();
  void animate_celebration_orbit();
  void animate_celebration_pixelated();

  // --- Drawing ---
  Color get_display_color() const;
  void draw_old_method(Canvas& canvas, const Color& color) const;
  void draw(Canvas& canvas) override;

  void enter_tree() override;

  // The node that owns the piece (the scene's controller, its parent) and answers its three
  // questions: the live pieces, the undo snapshot and the hit sound. Without one the piece is
  // alone on its board.
  template <class Owner>
  void set_owner(Owner* owner) {
    owner_node_ = owner;
    owner_ = owner;
  }

 private:
  // The owner while its node lives, else nullptr.
  PieceOwner* owner() const { return owner_node_.alive() ? owner_ : nullptr; }
  // Rest position of an anchor in the owner's frame, before rounding.
  Vec2 rest_position_of(Cell anchor) const;
  // Steps free of the board edge and of other pieces for these cells in that direction.
  int count_free_steps(const std::vector<Cell>& cells, Cell direction) const;
  void _on_slide_finished();
  // Kills the tween the handle holds and puts a new one of this piece in its place.
  Tween* restart_tween(Handle<Tween>& handle);
  void start_inset_tween(Handle<Tween>& handle, double to, Trans trans);
  void set_inset(double inset);

  // Completion effects, one function per effect and form.
  void start_whole_piece_effect(EffectType type);
  void start_per_tile_effect(EffectType type);
  void _animate_whole_piece_light_spin();
  void _animate_whole_piece_color_flicker();
  void _animate_whole_piece_race();
  void _animate_whole_piece_explode();
  void _animate_per_tile_light_spin();
  void _animate_per_tile_bounce();
  void _animate_per_tile_stretch_alternating();
  void _animate_per_tile_spin();
  void _animate_per_tile_orbit();
  void _animate_per_tile_color_flicker();
  void _animate_per_tile_race();

  Handle<Tween> slide_tween_;
  Handle<Tween> press_tween_;
  Handle<Tween> merge_tween_;
  // The board this piece is the view of (the owner's, or own_board_), and its key there.
  LiveBoard* board_ = nullptr;
  LiveBoard::Key board_key_ = LiveBoard::NO_KEY;
  std::unique_ptr<LiveBoard> own_board_;

  Handle<Node> owner_node_;
  PieceOwner* owner_ = nullptr;
};

}  // namespace obb
