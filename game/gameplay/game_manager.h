// The controller of a scene: the live pieces of the board, touch routing and the selection, merging
// and the win, and undo. Each duty lives in its own file:
//   game_manager.cpp      pieces, selection, input routing
//   startup.cpp           entering a scene and the start-up steps, one function per step
//   dump_sections.cpp     the gameplay's sections of the automation dump
//   keyboard.cpp          the keyboard commands
//   level_building.cpp    loading and clearing levels, the fallback piece set
//   merging.cpp           the merge search and the pairwise merge steps (MergeSteps holds the
//                         waiting ones)
//   level_completion.cpp  the win check and the completion timeline
//   confetti.cpp          the confetti bursts
//   move_history.cpp      undo snapshots and undo (MoveHistory holds the snapshots)
//   level_id.cpp          the id that names the level in play
//   masking_overlay_hooks.cpp  the masking overlay over the pieces
//   board_hooks.cpp       what the board asks of its owner: piece colours, barrier cells and the
//                         pieces' places after a fit
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/board_owner.h"
#include "calls/analytics_calls.h"
#include "calls/feed_calls.h"
#include "calls/hud_calls.h"
#include "calls/sound_calls.h"
#include "engine/canvas_item.h"
#include "engine/timer.h"
#include "gameplay/merge_steps.h"
#include "gameplay/move_history.h"
#include "obb/types.h"
#include "pieces/piece_owner.h"
#include "pieces/polyomino.h"
#include "puzzle/board.h"

namespace obb {

class Grid;
class LevelManager;
class SaveManager;

class GameManager : public CanvasItem, public PieceOwner, public BoardOwner, public FeedRequests {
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
  MoveHistory move_history;

  // The scene's systems, looked up or created at start-up; absent ones stay empty and every call
  // into them is skipped. Systems of other folders are reached through the narrow interfaces of
  // calls/ (SoundCalls, HudCalls, FeedCalls, AnalyticsCalls).
  Handle<Grid> grid;
  Handle<LevelManager> level_manager;
  Handle<SaveManager> save_manager;
  Handle<Node> sound_manager;
  Handle<Node> ui;
  Handle<Node> menu_manager;
  Handle<Node> level_select_manager;
  Handle<Node> feed_manager;
  Handle<Node> feed_browser;
  Handle<Node> solution_loader;
  Handle<Node> hint_manager;
  Handle<Node> analytics;

  Polyomino* create_polyomino(const std::vector<Cell>& tile_positions, const Color& color,
                              const puzzle::PieceType& p_type = {}, int id = -1);
  void ensure_proper_z_order();
  const std::vector<Handle<Polyomino>>& get_all_polyominoes() const override { return polyominoes; }
  Polyomino* get_polyomino_at_grid_pos(Cell cell) const;
  void _on_polyomino_selected(Polyomino* polyomino);
  void handle_touch_start(Vec2 point);
  void handle_touch_release();
  void handle_swipe_update(Vec2 point);
  static Cell get_swipe_direction(Vec2 swipe);
  void _on_polyomino_slide_finished(Handle<Polyomino> piece);
  // True while the piece is in the list of live pieces (a piece taken off the board lingers until
  // the end of the frame).
  bool is_live_piece(Handle<Polyomino> piece) const;
  // Counts every rebuild of the board; a wait that started on one board ends when it has changed.
  int level_serial() const { return level_serial_; }
  bool unhandled_input(const InputEvent& event) override;
  void play_piece_hit() override;

  // --- Levels (level_building.cpp) ---
  bool load_level(const std::string& path);
  void clear_level();
  void load_current_level();
  void create_test_pieces();
  std::string current_level_path() const;
  // The live board for the rules (current_board.cpp): every movable piece that has cells, in the
  // live list's order, with its cells sorted; the board size and the barrier cells as the current
  // level's file gives them (8 and none when it cannot be read).
  puzzle::Board current_board() const;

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
  void cancel_pending_merge_steps(Handle<Polyomino> piece) { merge_steps_.cancel_for(piece); }
  bool has_pending_merge_steps() const { return merge_steps_.has_pending(); }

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

  // --- The board's questions (board_hooks.cpp) ---
  std::vector<Color> get_movable_piece_colors() const override;
  std::vector<Cell> get_barrier_cells() const override;
  void place_pieces_on_board() override;

  // --- Keys (keyboard.cpp) ---
  // Returns true when the key was one of the game's commands.
  bool handle_key(const KeyEvent& key);
  void toggle_debug_rendering();
  void toggle_inset_rendering();

  // The scene's systems through their narrow interfaces when present, else nullptr.
  SoundCalls* sounds() const;
  HudCalls* hud() const;
  FeedCalls* feed() const;
  FeedBrowserCalls* feed_browser_calls() const;
  AnalyticsCalls* analytics_calls() const;

  // --- Level flow (level_flow.cpp) ---
  // The text of the level label: the level number, or a feed level's display name.
  std::string level_label;
  // --- Start-up (startup.cpp) ---
  // The save manager (created when missing) reads both files and hands the saved level to the
  // level manager; the saved settings are applied and, in the play scene, the menus and the hint
  // systems made.
  void initialize_save_system();
  void apply_saved_settings();
  void initialize_menu_systems();
  void initialize_hint_systems();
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
  // --- Feed puzzles (feed_flow.cpp) ---
  void _on_feed_requested() override;
  void _feed_step(int step);
  void submit_difficulty_rating(int rating);
  void set_sound_enabled(bool enabled);
  void set_gradient_type(const std::string& type);
  // N, P, R, F1 and F2; false for other keys and in a scene without a level manager.
  bool handle_level_key(const std::string& key);

  void enter_tree() override;
  void exit_tree() override;

 private:
  // Start-up steps (startup.cpp).
  void start_up();
  void find_analytics();
  void start_play_scene();
  void take_scene_children();
  void finish_start_up();
  // Makes the system `name` from its registered factory, unless one exists; with a new drawing
  // layer `layer_name` numbered `layer` beside it when given. The system, or nullptr when the
  // build has none.
  Node* create_system(const std::string& name, const std::string& layer_name = "", int layer = 0);
  // Hands the calendar the controller and the feed client and answers its choices.
  void connect_feed_browser();

  void forget_selection();
  void run_completion_half_second_step(Handle<Polyomino> final_piece, int serial);
  void schedule_next_button_pulse(Handle<Polyomino> final_piece, int serial, double delay);
  void finish_completion();
  void stop_next_button_pulse();
  void stop_celebrations();
  void register_dump_sections();
  void register_level_dump_sections();
  void show_level_label();
  void show_gradient_type(const std::string& type);
  void redraw_barriers();
  // The undo and reset buttons and the HUD's button states, after the level or its history
  // changed.
  void refresh_buttons();
  // True while the board is still the one a wait started on and the piece is still on it.
  bool still_in_play(int serial, Handle<Polyomino> piece) const;

  MergeSteps merge_steps_;
  Timer completion_pulse_timer_;
  Timer rating_row_timer_;
  int completion_generation_ = 0;
  int level_serial_ = 0;
};

}  // namespace obb
