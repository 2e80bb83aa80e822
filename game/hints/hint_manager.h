// Answers the player's hint requests: the next move (an arrow on one piece, from the level's
// solution atlas or a short search back onto it) and the final shape (the outline of the cells
// the solved piece covers at the end of the primary solution). Counts the slides since the level
// started, and in the tutorial shows the next hint by itself after each slide. Each duty lives in
// its own file:
//   hint_manager.cpp   requests, the one-frame wait, the step counter, events, status, level start
//   hint_boards.cpp    the boards the hints work on: the level's initial board, the live board,
//                      the barrier cells, the board size and the atlas
//   hint_showing.cpp   turning a chosen hint into visuals, and the dump section
// The visuals themselves are HintVisuals (hint_visuals.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "calls/hint_calls.h"
#include "calls/hint_host.h"
#include "calls/hint_system_calls.h"
#include "calls/services.h"
#include "engine/node.h"
#include "engine/timer.h"
#include "hints/hint_visuals.h"
#include "progress/solution_loader.h"
#include "puzzle/hint_atlas.h"

namespace obb {

class HintManager : public Node, public HintCalls, public HintSystemCalls {
 public:
  static constexpr int SHOW_SOLUTION_STATE = 0;
  static constexpr int SHOW_NEXT_MOVE = 1;
  static constexpr double TUTORIAL_HINT_DELAY_S = 1.0;

  static constexpr const char* NO_SOLUTION_TEXT = "No solution available for this level";
  static constexpr const char* DONE_TEXT = "Hint: you're done genius! Try the next puzzle.";
  static constexpr const char* MOVE_TEXT = "Move the piece in the indicated direction.";
  static constexpr const char* BLOCKED_TEXT =
      "Things might have gone off the rails a bit...try undoing some moves.";
  static constexpr const char* OFF_ROUTE_TEXT =
      "You're exploring your own path!\nHint shows the known solution route.";
  static constexpr const char* NOT_IMPLEMENTED_TEXT = "Hint type not implemented yet";
  static constexpr const char* NO_FINAL_SHAPE_TEXT =
      "Cannot determine final shape\nGoal: Merge all pieces into one!";
  static constexpr const char* FINAL_SHAPE_TEXT =
      "FINAL SHAPE outlined in yellow\nNote: Alternative goal positions may exist";

  // The scene's services give the board, the HUD and the level manager.
  explicit HintManager(std::shared_ptr<const Services> services);

  SystemRef<HintHost> game_manager;
  Handle<SolutionLoader> solution_loader;
  int current_solution_step = 0;
  puzzle::SolutionAtlas solution_atlas;
  int hints_used_this_level = 0;
  bool is_processing_hint = false;
  std::vector<Cell> cached_barriers;
  bool barriers_loaded = false;
  HintVisuals visuals;

  // The kind's name in hint_used.
  static std::string hint_type_name(int hint_type);

  // --- Requests and the level's bookkeeping (hint_manager.cpp) ---
  void initialize(SystemRef<HintHost> game_manager, SolutionLoader* solution_loader) override;
  void reset_for_new_level() override;
  void request_hint(int hint_type) override;
  void show_next_move_hint() override;
  void on_player_move_made() override;
  HintStatus get_hint_status() const override;

  // --- Boards (hint_boards.cpp) ---
  puzzle::Board load_initial_level_state() const;
  puzzle::Board get_current_game_state();
  void load_barriers_from_level();
  int get_current_grid_size();
  void rebuild_solution_atlas(int level);
  bool is_puzzle_complete() const;

  // --- Showing hints (hint_showing.cpp) ---
  void show_solution_state_hint();
  std::vector<Cell> simulate_solution_to_get_final_shape() const;
  // Chooses the next move for the board in play and shows it, or the reason there is none;
  // true when a move (or the solved board's text) was shown.
  bool _show_on_the_fly_next_move_hint();
  void _visualize_hint_move(int piece_id, Cell dir);
  Polyomino* find_piece_by_id(int piece_id) const;

  // --- Visuals (hint_showing.cpp, drawn by HintVisuals) ---
  void set_hint_overlay_parent(Node* parent) override;
  Label* create_hint_label(const std::string& text) override;
  void show_move_arrow(Polyomino* piece, Cell dir);
  void create_final_shape_outline(const std::vector<Cell>& cells);
  void clear_all_hint_visuals() { visuals.clear_all_hint_visuals(); }
  void fade_out_all_hint_visuals() { visuals.fade_out_all_hint_visuals(); }

  void enter_tree() override;

 private:
  HintHost* host() const { return game_manager.get(); }
  LevelManager* level_manager() const;
  const Grid* grid() const;
  // Waits one frame, then gives the hint of that kind; a request meanwhile is ignored.
  void provide_hint(int hint_type);
  void give_next_move_hint();
  int solution_move_count() const;
  void register_dump_section();

  std::shared_ptr<const Services> services_;
  int cached_grid_size_ = puzzle::DEFAULT_GRID_SIZE;
  Timer tutorial_hint_timer_;
};

}  // namespace obb
