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
    snapshot.pieces.push_back({p->object_id(), p->poly_id, p->tiles, p->grid_pos, p->piece_color});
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
    std::erase(polyominoes, h);
    if (dragging_polyomino() == h)
      input_.clear_drag();
    h->queue_free();
  }

  for (const PieceState& state : snapshot.pieces) {
    if (auto* p = dynamic_cast<Polyomino*>(Object::find(state.identity));
        p != nullptr && std::find(polyominoes.begin(), polyominoes.end(), Handle<Polyomino>(p)) !=
                            polyominoes.end()) {
      cancel_pending_merge_steps(p);
      p->tiles = state.tiles;
      p->grid_pos = state.grid_pos;
      p->piece_color = state.color;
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
  if (Grid* g = services->grid.get())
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
