// The controller of a scene and the scene's root: the live pieces of the board, the views of its
// play model's pieces, with the scene's systems in the services it was made with
// (calls/services.h). Its duties are objects it owns, each with its own state, to which its public
// operations forward:
//   PlayModel (play_model.h)      the board model of the level in play and its timeline: merges,
//                                 the win and undo (play_merging.cpp, play_completion.cpp,
//                                 play_undo.cpp)
//   PieceInput (piece_input.cpp)  touch routing and the selection
//   Tutorial (tutorial.cpp)       the tutorial: level 0 with automatic hints, its end and leaving
//   TitleMode (title_mode.cpp)    the title scene's start, its relaunch skip and the switch to
//                                 play; it answers the title sequence (SplashHost)
//   LevelFlow (level_flow.h)      moving between levels, the feed flow, the menus and the keys; it
//                                 answers the HUD (ControllerCalls) and the menus (ScreenOwner)
// The controller's own files:
//   game_manager.cpp      the pieces (views of the play model's pieces), the drawing order, the
//                         systems' accessors
//   startup.cpp           entering a scene and the start-up steps, one function per step
//   lifecycle.cpp         the app's lifecycle notices and the web build's update notice
//   analytics_events.cpp  the gameplay's analytics events
//   dump_sections.cpp     the gameplay's sections of the automation dump
//   level_building.cpp    loading and clearing levels, the fallback piece set
//   play_operations.cpp   merging, the win and undo, handed to the play model
//   confetti.cpp          the confetti bursts
//   level_id.cpp          the id that names the level in play
//   masking_overlay_hooks.cpp  the masking overlay over the pieces
//   board_hooks.cpp       what the board asks of its owner: piece colours, barrier cells and the
//                         pieces' places after a fit
//   hint_hooks.cpp        what the hint system asks of its host, and its events
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_owner.h"
#include "calls/analytics_calls.h"
#include "calls/feed_calls.h"
#include "calls/hint_calls.h"
#include "calls/hint_host.h"
#include "calls/hint_system_calls.h"
#include "calls/hud_calls.h"
#include "calls/level_select_calls.h"
#include "calls/menu_calls.h"
#include "calls/overlay_calls.h"
#include "calls/services.h"
#include "calls/sound_calls.h"
#include "calls/splash_calls.h"
#include "engine/canvas_item.h"
#include "engine/timer.h"
#include "gameplay/level_flow.h"
#include "gameplay/move_history.h"
#include "gameplay/piece_input.h"
#include "gameplay/play_model.h"
#include "gameplay/title_mode.h"
#include "gameplay/tutorial.h"
#include "obb/types.h"
#include "pieces/piece_owner.h"
#include "pieces/polyomino.h"
#include "puzzle/board.h"

namespace obb {

class Grid;
class LevelManager;
class MaskingOverlay;
class SaveManager;

class GameManager : public CanvasItem, public PieceOwner, public BoardOwner, public HintHost {
 public:
  static constexpr double SWIPE_MIN_DISTANCE = PieceInput::SWIPE_MIN_DISTANCE;
  static constexpr int CONFETTI_PER_BURST = 60;
  static constexpr double CONFETTI_SIZE = 8.0;
  static constexpr int CONFETTI_Z = 200;
  // The level the play scene opens while no level manager is there to name one.
  static constexpr const char* DEFAULT_LEVEL_PATH = "puzzles/level_1.json";

  // `services`: the scene's systems, which the controller completes at start-up.
  explicit GameManager(std::shared_ptr<Services> services = std::make_shared<Services>());

  // --- Pieces and input ---
  std::vector<Handle<Polyomino>> polyominoes;
  bool enable_inset_rendering = true;
  double inset_distance = 3.0;
  bool is_splash_screen = false;
  // The developer keys F1, F2, D, I and T answer (the --dev-keys flag); players run without them.
  bool dev_keys = false;

  // --- Title mode and the relaunch window (TitleMode, title_mode.cpp) ---
  static constexpr int SPLASH_SKIP_WINDOW_S = TitleMode::SPLASH_SKIP_WINDOW_S;
  bool splash_has_played() const { return title_.has_played(); }
  // Developer switch of the title scene: every letter mirrored.
  bool debug_flip_splash_horizontal = false;

  // --- Merging and completion ---
  bool disable_auto_merge = false;
  bool is_level_completing = false;

  // --- Undo ---
  MoveHistory move_history;

  // The scene's systems by type: what the scene gave, and what start-up makes; absent ones stay
  // empty and every call into them is skipped. Systems of other folders are reached through the
  // narrow interfaces of calls/ (SoundCalls, HudCalls, FeedCalls, AnalyticsCalls).
  const std::shared_ptr<Services> services;

  Polyomino* create_polyomino(const std::vector<Cell>& tile_positions, const Color& color,
                              const puzzle::PieceType& p_type = {}, int id = -1);
  void ensure_proper_z_order();
  const std::vector<Handle<Polyomino>>& get_all_polyominoes() const override { return polyominoes; }
  // The board of the level in play, which every piece of the controller is the view of.
  LiveBoard& live_board() override { return play_model_.board(); }
  Polyomino* get_polyomino_at_grid_pos(Cell cell) const;
  // Touch routing and the selection (PieceInput, piece_input.cpp).
  Handle<Polyomino> selected_polyomino() const { return input_.selected(); }
  Handle<Polyomino> dragging_polyomino() const { return input_.dragging(); }
  bool is_dragging() const { return input_.swiping(); }  // the swipe flag
  void _on_polyomino_selected(Polyomino* polyomino) { input_.select(polyomino); }
  void handle_touch_start(Vec2 point) { input_.touch_start(point); }
  void handle_touch_release() { input_.touch_release(); }
  void handle_swipe_update(Vec2 point) { input_.swipe_update(point); }
  static Cell get_swipe_direction(Vec2 swipe) { return PieceInput::swipe_direction(swipe); }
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
  // The live board for the rules: every movable piece that has cells, in the live list's order,
  // with its cells sorted; the board size and the barrier cells as the level's file gave them when
  // it was built (8 and none for the fallback pieces).
  puzzle::Board current_board() const override { return play_model_.rules_board(); }
  bool is_board_solved() const override { return play_model_.board().is_solved(); }

  // --- Merging (play_merging.cpp, handed to the play model by play_operations.cpp) ---
  void check_for_merges();
  bool are_polyominoes_adjacent(const Polyomino* poly1, const Polyomino* poly2) const;
  void merge_polyominoes(Polyomino* poly1, Polyomino* poly2);
  void _complete_merge(Polyomino* poly1, Polyomino* poly2);
  void _complete_merge_final(Polyomino* merged_poly);
  // Merges every movable piece into one (the title sequence's finale). The merged piece (or
  // nullptr when nothing was merged) is handed to `done` once the grow has run.
  void merge_all_adjacent_pieces(std::function<void(Polyomino*)> done = {});
  // Stops the merge steps still waiting on a timer for this piece.
  void cancel_pending_merge_steps(Handle<Polyomino> piece) {
    play_model_.cancel_pending_merge_steps(piece);
  }
  bool has_pending_merge_steps() const { return play_model_.has_pending_merge_steps(); }

  // --- Completion (play_completion.cpp, confetti.cpp) ---
  void check_win_condition();
  void trigger_confetti_explosions();
  void show_confetti_burst(Vec2 start);
  std::string current_level_id() const;

  // --- Undo (play_undo.cpp) ---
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

  // --- The hint system's questions and events (hint_hooks.cpp) ---
  bool get_is_tutorial_mode() const override { return tutorial_.running(); }
  bool get_tutorial_ending() const override { return tutorial_.ending(); }
  void _on_hint_used(const std::string& hint_type);
  void _on_hint_failed(const std::string& reason);

  // The scene's systems through their narrow interfaces when present, else nullptr.
  SoundCalls* sounds() const;
  HudCalls* hud() const;
  MenuCalls* menu() const;
  LevelSelectCalls* level_select() const;
  FeedCalls* feed() const;
  FeedBrowserCalls* feed_browser_calls() const;
  AnalyticsCalls* analytics_calls() const;
  HintSystemCalls* hints() const;

  // --- Title mode (TitleMode, title_mode.cpp) ---
  // The scene the title switches to; the app registers it before the first scene starts.
  using SceneFactory = TitleMode::SceneFactory;
  static void set_play_scene_factory(SceneFactory factory) {
    TitleMode::set_play_scene_factory(std::move(factory));
  }
  void initialize_splash_screen() { title_.start(); }
  void _on_splash_animation_complete() { title_._on_splash_animation_complete(); }
  void transition_to_main_game() { title_.transition_to_main_game(); }
  static std::vector<Cell> flip_tiles_horizontal(const std::vector<Cell>& tiles) {
    return TitleMode::flip_tiles_horizontal(tiles);
  }
  // What the title sequence asks of the controller, answered by its title mode.
  SystemRef<SplashHost> splash_host() { return {this, &title_}; }

  // --- Lifecycle (lifecycle.cpp) ---
  void notification(AppNotice notice) override;
  void _on_pwa_update_available();

  // --- Tutorial (Tutorial, tutorial.cpp) ---
  static constexpr double TUTORIAL_FIRST_HINT_DELAY_S = Tutorial::FIRST_HINT_DELAY_S;
  static constexpr double TUTORIAL_EXIT_DELAY_S = Tutorial::EXIT_DELAY_S;
  static constexpr const char* TUTORIAL_LABEL = Tutorial::LABEL;
  bool is_tutorial_mode() const { return tutorial_.running(); }
  bool tutorial_ending() const { return tutorial_.ending(); }
  bool tutorial_completed() const { return tutorial_.completed(); }
  int tutorial_step() const { return tutorial_.step(); }
  void _on_tutorial_requested() { tutorial_.start(); }
  void start_tutorial() { tutorial_.start(); }
  void start_tutorial_flow() { tutorial_.start_flow(); }
  void handle_tutorial_move() { tutorial_.handle_move(); }
  void complete_tutorial() { tutorial_.complete(); }
  void exit_tutorial() { tutorial_.exit(); }
  void abandon_tutorial() { tutorial_.abandon(); }
  void restart_tutorial_hints() { tutorial_.restart_hints(); }

  // --- Analytics (analytics_events.cpp) ---
  void _on_level_completed();

  // --- Start-up (startup.cpp) ---
  // The save manager (created when missing) reads both files and hands the saved level to the
  // level manager; the saved settings are applied and, in the play scene, the menus and the hint
  // systems made.
  void initialize_save_system();
  void apply_saved_settings();
  void initialize_menu_systems();
  void initialize_hint_systems();

  // --- Level flow, screens and keys (LevelFlow, level_flow.cpp and the files it names) ---
  // What the HUD calls: the level flow (which the menus are initialised with).
  ControllerCalls& controls() { return flow_; }
  const std::string& level_label() const { return flow_.level_label(); }
  void connect_level_manager() { flow_.connect_level_manager(); }
  void update_ui_after_load() { flow_.update_ui_after_load(); }
  void update_ui_positions() { flow_.update_ui_positions(); }
  void update_ui_button_states() { flow_.update_ui_button_states(); }
  void _on_level_changed(int level) { flow_._on_level_changed(level); }
  void _on_level_unlocked(int level) { flow_._on_level_unlocked(level); }
  void next_level() { flow_.next_level(); }
  void previous_level() { flow_.previous_level(); }
  void reset_current_level() { flow_.reset_current_level(); }
  void start_new_game() { flow_.start_new_game(); }
  void _on_level_selected_from_menu(int level) { flow_._on_level_selected_from_menu(level); }
  void _on_feed_level_chosen(const std::string& id) { flow_._on_feed_level_chosen(id); }
  void submit_difficulty_rating(const std::string& level_id, int rating) {
    flow_.submit_difficulty_rating(level_id, rating);
  }
  void set_sound_enabled(bool enabled) { flow_.set_sound_enabled(enabled); }
  void set_gradient_type(const std::string& type) { flow_.set_gradient_type(type); }
  void show_main_menu() { flow_.show_main_menu(); }
  void _on_level_select_requested() { flow_._on_level_select_requested(); }
  void _on_feed_requested() { flow_._on_feed_requested(); }
  void _feed_step(int step) { flow_._feed_step(step); }
  bool handle_level_key(const std::string& key) { return flow_.handle_level_key(key); }
  void _on_new_game_requested() { flow_._on_new_game_requested(); }
  bool close_top_overlay() { return flow_.close_top_overlay(); }
  std::vector<std::string> open_overlays() const { return flow_.open_overlays(); }
  SaveManager* get_save_manager() const { return flow_.get_save_manager(); }
  bool handle_key(const KeyEvent& key) { return flow_.handle_key(key); }
  void toggle_debug_rendering() { flow_.toggle_debug_rendering(); }
  void toggle_inset_rendering() { flow_.toggle_inset_rendering(); }

  void enter_tree() override;
  void exit_tree() override;

 private:
  // The controller's parts reach its pieces, its board and its steps.
  friend class LevelFlow;

  // Start-up steps (startup.cpp).
  void start_up();
  void find_analytics();
  void check_app_update();
  void build_title_board();
  void log_level_start(int level);
  void log_difficulty_rated(const std::string& level_id, int rating);
  void start_play_scene();
  void finish_start_up();
  // Makes the system `name` from its registered factory, unless `exists`; with a new drawing
  // layer `layer_name` numbered `layer` beside it when given. The factory enters it in the
  // services.
  void create_system(bool exists, const std::string& name, const std::string& layer_name = "",
                     int layer = 0);
  // Has the calendar follow the scene's feed client and answers its choices.
  void connect_feed_browser();

  void forget_selection() { input_.forget_selection(); }
  void stop_next_button_pulse();
  void register_dump_sections();
  void register_level_dump_sections();
  void show_gradient_type(const std::string& type) { flow_.show_gradient_type(type); }
  void redraw_barriers() { flow_.redraw_barriers(); }
  void refresh_buttons() { flow_.refresh_buttons(); }

  // The view of the board's piece `key` (one the board made), created as create_polyomino creates
  // pieces; with NO_KEY the piece joins the board as a new piece.
  Polyomino* add_piece_view(const std::vector<Cell>& tile_positions, const Color& color,
                            const puzzle::PieceType& p_type, int id, LiveBoard::Key key);
  // Takes a piece off the board: out of the list and the model, out of the selection and the drag,
  // freed at the end of the frame.
  void take_off_board(Handle<Polyomino> piece);

  Handle<MaskingOverlay> masking_overlay_;
  // The board, the merges, the win and undo (play_model.h); it works on this controller's views.
  friend class PlayModel;
  PlayModel play_model_{*this};
  int level_serial_ = 0;
  // While a level's pieces are created: they are put in drawing order once, after the last.
  bool building_level_ = false;
  PieceInput input_;
  Tutorial tutorial_;
  TitleMode title_;
  LevelFlow flow_;
};

}  // namespace obb
