// The controller of a scene: the live pieces of the board, touch routing and the selection, merging
// and the win, and undo. Each duty lives in its own file:
//   game_manager.cpp      pieces, selection, input routing
//   play_scene_entry.cpp  entering the play scene, the dump sections
//   keyboard.cpp          the keyboard commands
//   level_building.cpp    loading and clearing levels, the fallback piece set
//   merging.cpp           the merge search and the pairwise merge steps
//   level_completion.cpp  the win check and the completion timeline
//   confetti.cpp          the confetti bursts
//   move_history.cpp      undo snapshots and undo
//   level_id.cpp          the id that names the level in play
//   masking_overlay_hooks.cpp  the masking overlay over the pieces
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/board_owner.h"
#include "engine/canvas_item.h"
#include "engine/timer.h"
#include "gameplay/hud_calls.h"
#include "gameplay/sound_calls.h"
#include "gameplay/undo_snapshot.h"
#include "obb/types.h"
#include "pieces/piece_owner.h"
#include "pieces/polyomino.h"

namespace obb {

class Grid;
class LevelManager;
class SaveManager;

class GameManager : public CanvasItem, public PieceOwner, public BoardOwner {
 public:
  static constexpr double SWIPE_MIN_DISTANCE = 50.0;
  static constexpr int CONFETTI_PER_BURST = 60;
  static constexpr double CONFETTI_SIZE = 8.0;
  static constexpr int CONFETTI_Z = 200;
  // The level the play scene opens while no level manager is there to name one.
  static constexpr const char* DEFAULT_LEVEL_PATH = "puzzles/level_1.json";

  GameManager();

  // --- Pieces and input ---
  std::vector<Handle<Polyomino>> polyominoes;
  Handle<Polyomino> selected_polyomino;
  Handle<Polyomino> dragging_polyomino;
  Vec2 touch_start_pos;
  bool is_dragging = false;  // the swipe flag
  double drag_threshold = 15.0;
  bool enable_inset_rendering = true;
  double inset_distance = 3.0;
  bool is_splash_screen = false;

  // --- Merging and completion ---
  bool disable_auto_merge = false;
  bool is_level_completing = false;
  bool is_tutorial_mode = false;
  bool tutorial_ending = false;

  // --- Undo ---
  std::vector<UndoSnapshot> move_history;

  // The scene's systems, looked up or created at start-up; absent ones stay empty and every call
  // into them is skipped. The sound manager and the HUD are reached through SoundCalls and
  // HudCalls.
  Handle<Grid> grid;
  Handle<LevelManager> level_manager;
  Handle<SaveManager> save_manager;
  Handle<Node> sound_manager;
  Handle<Node> ui;

  Polyomino* create_polyomino(const std::vector<Cell>& tile_positions, const Color& color,
                              const std::string& p_type = "MOVABLE", int id = -1);
  void ensure_proper_z_order();
  const std::vector<Handle<Polyomino>>& get_all_polyominoes() const override { return polyominoes; }
  Polyomino* get_polyomino_at_grid_pos(Cell cell) const;
  void _on_polyomino_selected(Polyomino* polyomino);
  void handle_touch_start(Vec2 point);
  void handle_touch_release();
  void handle_swipe_update(Vec2 point);
  static Cell get_swipe_direction(Vec2 swipe);
  void _on_polyomino_slide_finished();
  bool unhandled_input(const InputEvent& event) override;
  void play_piece_hit() override;

  // --- Levels (level_building.cpp) ---
  bool load_level(const std::string& path);
  void clear_level();
  void load_current_level();
  void create_test_pieces();
  std::string current_level_path() const;

  // --- Merging (merging.cpp) ---
  void check_for_merges();
  bool are_polyominoes_adjacent(const Polyomino* poly1, const Polyomino* poly2) const;
  void merge_polyominoes(Polyomino* poly1, Polyomino* poly2);
  void _complete_merge(Polyomino* poly1, Polyomino* poly2);
  void _complete_merge_final(Polyomino* merged_poly);
  // Merges every movable piece into one (the title sequence's finale). The merged piece (or
  // nullptr when nothing was merged) is handed to `done` once the grow has run.
  void merge_all_adjacent_pieces(std::function<void(Polyomino*)> done = {});
  // Stops the merge steps still waiting on a timer for this piece.
  void cancel_pending_merge_steps(Handle<Polyomino> piece);
  bool has_pending_merge_steps() const;

  // --- Completion (level_completion.cpp, confetti.cpp) ---
  void check_win_condition();
  void trigger_confetti_explosions();
  void show_confetti_burst(Vec2 start);
  std::string current_level_id() const;

  // --- Undo (move_history.cpp) ---
  void save_game_state() override;
  void undo_last_move();
  void update_undo_button_visibility();
  void update_reset_button_visibility();

  // --- Masking overlay (masking_overlay_hooks.cpp) ---
  // The node "MaskingOverlay", drawn over every piece with _draw_masking_overlay.
  void create_masking_overlay();
  void _draw_masking_overlay(Canvas& canvas) const;
  void update_masking_overlay() override;
  void update_hud_layout() override;

  // --- Keys (keyboard.cpp) ---
  // Returns true when the key was one of the game's commands.
  bool handle_key(const KeyEvent& key);
  void toggle_debug_rendering();
  void toggle_inset_rendering();

  // The scene's sound manager and HUD when present, else nullptr.
  SoundCalls* sounds() const;
  HudCalls* hud() const;

  // --- Level flow (level_flow.cpp) ---
  // The text of the level label: the level number, or a feed level's display name.
  std::string level_label;
  // Start-up: the save manager (created when missing) reads both files and hands the saved level
  // to the level manager; then the controller follows the level manager's events.
  void initialize_save_system();
  void connect_level_manager();
  void update_ui_after_load();
  void _on_level_changed(int level);
  void _on_level_unlocked(int level);
  void next_level();
  void previous_level();
  void reset_current_level();
  void start_new_game();
  void _on_level_selected_from_menu(int level);
  void _on_feed_level_chosen(const std::string& feed_id);
  void submit_difficulty_rating(int rating);
  void set_sound_enabled(bool enabled);
  void set_gradient_type(const std::string& type);
  // N, P, R, F1 and F2; false for other keys and in a scene without a level manager.
  bool handle_level_key(const std::string& key);

  void enter_tree() override;
  void exit_tree() override;

 private:
  struct PendingMergeStep {
    Handle<Polyomino> first;
    Handle<Polyomino> second;
    Timer timer;
  };

  void start_play_scene();
  void forget_selection();
  void run_completion_half_second_step(Handle<Polyomino> final_piece);
  void schedule_next_button_pulse(Handle<Polyomino> final_piece, double delay);
  void finish_completion();
  void stop_next_button_pulse();
  void stop_celebrations();
  void register_dump_sections();
  void unregister_dump_sections();
  void forget_finished_merge_steps();
  void show_level_label();
  void show_gradient_type(const std::string& type);
  void redraw_barriers();
  // The undo and reset buttons and the HUD's button states, after the level or its history
  // changed.
  void refresh_buttons();
  void register_level_dump_sections();

  std::vector<PendingMergeStep> pending_merge_steps_;
  Timer completion_pulse_timer_;
  Timer rating_row_timer_;
  int completion_generation_ = 0;
  bool dump_registered_ = false;
  // While a level's pieces are created: they are put in drawing order once, after the last.
  bool building_level_ = false;
};

}  // namespace obb
