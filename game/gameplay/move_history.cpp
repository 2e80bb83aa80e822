// Undo: a snapshot of every live piece right before each slide, and restoring the last one. One
// undo takes back one slide together with every merge it caused. An undo that lands while a slide
// or a merge is still animating stops those animations and their pending merge steps, so the board
// stays exactly the snapshot's, and no piece stays selected (the arrow keys would move it while it
// looks unselected).
#include <algorithm>
#include <optional>

#include "board/grid.h"
#include "engine/console.h"
#include "gameplay/game_manager.h"

namespace obb {

void GameManager::save_game_state() {
  UndoSnapshot snapshot;
  for (const Handle<Polyomino>& h : polyominoes) {
    const Polyomino* p = h.get();
    if (p == nullptr)
      continue;
    snapshot.pieces.push_back({p->object_id(), p->poly_id, p->get_absolute_tile_positions(),
                               p->grid_pos, p->piece_color});
  }
  move_history.push(std::move(snapshot));
  update_undo_button_visibility();
  update_reset_button_visibility();
}

void GameManager::undo_last_move() {
  std::optional<UndoSnapshot> last = move_history.pop();
  if (!last) {
    console::print("No moves to undo");
    return;
  }
  is_level_completing = false;
  stop_next_button_pulse();
  forget_selection();
  const UndoSnapshot snapshot = std::move(*last);

  auto in_snapshot = [&](ObjectId id) {
    return std::any_of(snapshot.pieces.begin(), snapshot.pieces.end(),
                       [id](const PieceState& s) { return s.identity == id; });
  };
  std::vector<Handle<Polyomino>> removed;
  for (const Handle<Polyomino>& h : polyominoes) {
    if (h.alive() && !in_snapshot(h.id()))
      removed.push_back(h);
  }
  for (const Handle<Polyomino>& h : removed) {
    cancel_pending_merge_steps(h);
    take_off_board(h);
  }

  LiveBoard& board = play_model_.board();
  for (const PieceState& state : snapshot.pieces) {
    auto live = std::find_if(polyominoes.begin(), polyominoes.end(),
                             [&](const Handle<Polyomino>& h) { return h.id() == state.identity; });
    if (Polyomino* p = live != polyominoes.end() ? live->get() : nullptr) {
      cancel_pending_merge_steps(p);
      board.set_cells(p->board_key(), state.tiles);
      board.set_color(p->board_key(), state.color);
      p->piece_color = state.color;
      p->grid_pos = state.grid_pos;
      p->settle_at_rest();
      p->queue_redraw();
      p->set_selected(false);
      continue;
    }
    console::print("WARNING: Could not find polyomino with ID " + std::to_string(state.identity));
    Polyomino* again =
        create_polyomino(state.tiles, state.color, puzzle::PieceType::movable(), state.poly_id);
    again->grid_pos = state.grid_pos;
    again->update_world_position();
    again->queue_redraw();
  }

  stop_celebrations();
  queue_redraw();
  update_undo_button_visibility();
  update_reset_button_visibility();
  if (Grid* g = grid.get())
    g->reset_background_animation();
}

void GameManager::update_undo_button_visibility() {
  if (HudCalls* h = hud())
    h->update_undo_button_visibility(!move_history.empty());
}

void GameManager::update_reset_button_visibility() {
  if (HudCalls* h = hud())
    h->update_reset_button_visibility(!move_history.empty());
}

}  // namespace obb
