// Undo: a snapshot of every live piece right before each slide, and restoring the last one into
// the board model and its views. One undo takes back one slide together with every merge it caused
// (MoveHistory holds the snapshots). An undo that lands while a slide
// or a merge is still animating stops those animations and their pending merge steps, so the board
// stays exactly the snapshot's, and no piece stays selected (the arrow keys would move it while it
// looks unselected).
#include <algorithm>
#include <optional>

#include "board/grid.h"
#include "engine/console.h"
#include "gameplay/game_manager.h"
#include "gameplay/play_model.h"

namespace obb {

void PlayModel::save_game_state() {
  UndoSnapshot snapshot;
  for (const Handle<Polyomino>& h : gm_.polyominoes) {
    const Polyomino* p = h.get();
    if (p == nullptr)
      continue;
    snapshot.pieces.push_back({p->object_id(), p->poly_id, p->get_absolute_tile_positions(),
                               p->grid_pos, p->piece_color});
  }
  gm_.move_history.push(std::move(snapshot));
  gm_.update_undo_button_visibility();
  gm_.update_reset_button_visibility();
}

void PlayModel::undo_last_move() {
  std::optional<UndoSnapshot> last = gm_.move_history.pop();
  if (!last) {
    console::print("No moves to undo");
    return;
  }
  gm_.is_level_completing = false;
  gm_.stop_next_button_pulse();
  gm_.forget_selection();
  const UndoSnapshot snapshot = std::move(*last);

  auto in_snapshot = [&](ObjectId id) {
    return std::any_of(snapshot.pieces.begin(), snapshot.pieces.end(),
                       [id](const PieceState& s) { return s.identity == id; });
  };
  std::vector<Handle<Polyomino>> removed;
  for (const Handle<Polyomino>& h : gm_.polyominoes) {
    if (h.alive() && !in_snapshot(h.id()))
      removed.push_back(h);
  }
  for (const Handle<Polyomino>& h : removed) {
    cancel_pending_merge_steps(h);
    gm_.take_off_board(h);
  }

  for (const PieceState& state : snapshot.pieces) {
    auto live = std::find_if(gm_.polyominoes.begin(), gm_.polyominoes.end(),
                             [&](const Handle<Polyomino>& h) { return h.id() == state.identity; });
    if (Polyomino* p = live != gm_.polyominoes.end() ? live->get() : nullptr) {
      cancel_pending_merge_steps(p);
      board_.set_cells(p->board_key(), state.tiles);
      board_.set_color(p->board_key(), state.color);
      p->piece_color = state.color;
      p->grid_pos = state.grid_pos;
      p->settle_at_rest();
      p->queue_redraw();
      p->set_selected(false);
      continue;
    }
    console::print("WARNING: Could not find polyomino with ID " + std::to_string(state.identity));
    Polyomino* again =
        gm_.create_polyomino(state.tiles, state.color, puzzle::PieceType::movable(), state.poly_id);
    again->grid_pos = state.grid_pos;
    again->update_world_position();
    again->queue_redraw();
  }

  stop_celebrations();
  gm_.queue_redraw();
  gm_.update_undo_button_visibility();
  gm_.update_reset_button_visibility();
  if (Grid* g = gm_.services->grid.get())
    g->reset_background_animation();
}

}  // namespace obb
