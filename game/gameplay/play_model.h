// The level in play and its timeline: the one LiveBoard whose rules the slides, merges and the
// solved test follow and whose pieces the Polyomino views draw; the merge steps, the win and the
// completion timeline, undo snapshots and undo. The controller that owns it keeps the operations by
// their names and hands them here; the model reaches the controller's views, systems and flags
// through it. The level's own board size and barrier cells, as its file gave them, are kept for
// the hints (8 and none for the fallback pieces).
//   play_model.cpp       the board and the level's facts
//   play_merging.cpp     the merge search and the pairwise merge steps (MergeSteps holds the
//                        waiting ones)
//   play_completion.cpp  the win check and the completion timeline
//   play_undo.cpp        undo snapshots and undo
#pragma once

#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/timer.h"
#include "gameplay/merge_steps.h"
#include "obb/types.h"
#include "pieces/live_board.h"
#include "puzzle/board.h"

namespace obb {

class GameManager;
class Polyomino;

class PlayModel {
 public:
  explicit PlayModel(GameManager& controller) : gm_(controller) {}
  PlayModel(const PlayModel&) = delete;
  PlayModel& operator=(const PlayModel&) = delete;

  LiveBoard& board() { return board_; }
  const LiveBoard& board() const { return board_; }
  // No pieces; the level's size and barriers back to 8 and none. The board keeps its size.
  void clear();
  // The board's size and the level file's barrier cells, when a level is built from its file.
  void start_level(int size, std::vector<Cell> level_barriers);
  // Every movable piece that has cells, in board order, with its cells sorted; a later piece with
  // an earlier one's id takes its place. The level's size and barrier cells.
  puzzle::Board rules_board() const;

  // --- Merging (play_merging.cpp) ---
  void check_for_merges();
  bool are_polyominoes_adjacent(const Polyomino* poly1, const Polyomino* poly2) const;
  void merge_polyominoes(Polyomino* poly1, Polyomino* poly2);
  void complete_merge(Polyomino* poly1, Polyomino* poly2);
  void complete_merge_final(Polyomino* merged_poly);
  void merge_all_adjacent_pieces(std::function<void(Polyomino*)> done);
  void cancel_pending_merge_steps(Handle<Polyomino> piece) { merge_steps_.cancel_for(piece); }
  bool has_pending_merge_steps() const { return merge_steps_.has_pending(); }

  // --- Completion (play_completion.cpp) ---
  void check_win_condition();

  // --- Undo (play_undo.cpp) ---
  void save_game_state();
  void undo_last_move();

 private:
  // The view of the board's piece, or nullptr.
  Polyomino* view_of(LiveBoard::Key key) const;
  // True while the board is still the one a wait started on and the piece is still on it.
  bool still_in_play(int serial, Handle<Polyomino> piece) const;
  void run_completion_half_second_step(Handle<Polyomino> final_piece, int serial);
  void schedule_next_button_pulse(Handle<Polyomino> final_piece, int serial, double delay);
  void finish_completion();
  void stop_celebrations();

  GameManager& gm_;
  LiveBoard board_;
  int level_size_ = puzzle::DEFAULT_GRID_SIZE;
  std::vector<Cell> level_barriers_;
  MergeSteps merge_steps_;
  Timer completion_pulse_timer_;
  Timer rating_row_timer_;
  int completion_generation_ = 0;
};

}  // namespace obb
