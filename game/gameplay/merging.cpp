// The merge rule: after every slide the first edge-adjacent pair of movable pieces (in list order)
// grows, is replaced by one piece with all their cells, which swells and settles; 0.8 s after the
// merge began the search runs again and the win is checked. Each step that waits first checks that
// the board is still the one it started on and that its pieces are still on it: a level change
// frees the old pieces only at the end of the frame, so a timer firing in that frame still finds
// them alive.
#include <algorithm>
#include <cstdlib>

#include "engine/console.h"
#include "gameplay/game_manager.h"

namespace obb {

void GameManager::check_for_merges() {
  if (disable_auto_merge)
    return;
  std::vector<Polyomino*> candidates;
  for (const Handle<Polyomino>& h : polyominoes) {
    Polyomino* p = h.get();
    if (p != nullptr && p->is_movable() && !p->is_merging)
      candidates.push_back(p);
  }
  for (size_t i = 0; i < candidates.size(); ++i) {
    for (size_t j = i + 1; j < candidates.size(); ++j) {
      Polyomino* a = candidates[i];
      Polyomino* b = candidates[j];
      if (!a->is_merging && !b->is_merging && are_polyominoes_adjacent(a, b)) {
        merge_polyominoes(a, b);
        return;
      }
    }
  }
}

bool GameManager::are_polyominoes_adjacent(const Polyomino* poly1, const Polyomino* poly2) const {
  if (poly1 == nullptr || poly2 == nullptr)
    return false;
  for (const Cell& a : poly1->tiles) {
    for (const Cell& b : poly2->tiles) {
      const int dx = std::abs(a.x - b.x);
      const int dy = std::abs(a.y - b.y);
      if ((dx == 1 && dy == 0) || (dx == 0 && dy == 1))
        return true;
    }
  }
  return false;
}

void GameManager::merge_polyominoes(Polyomino* poly1, Polyomino* poly2) {
  if (poly1 == nullptr || poly2 == nullptr)
    return;
  // A piece still held by the player's finger lets go of it and snaps back onto its cells: a
  // release during the merge must not slide it away from the partner it is joining.
  poly1->cancel_drag();
  poly2->cancel_drag();
  poly1->is_merging = true;
  poly2->is_merging = true;
  if (SoundCalls* s = sounds())
    s->play_piece_merge();
  poly1->animate_merge_grow();
  poly2->animate_merge_grow();
  Handle<Polyomino> first = poly1;
  Handle<Polyomino> second = poly2;
  const int serial = level_serial_;
  const Timer timer = start_timer(poly1->merge_animation_duration, [this, first, second, serial] {
    if (still_in_play(serial, first) && still_in_play(serial, second) && !tutorial_ending())
      _complete_merge(first.get(), second.get());
  });
  merge_steps_.add(first, second, timer);
}

void GameManager::_complete_merge(Polyomino* poly1, Polyomino* poly2) {
  if (poly1 == nullptr || poly2 == nullptr)
    return;
  std::vector<Cell> cells = poly1->tiles;
  cells.insert(cells.end(), poly2->tiles.begin(), poly2->tiles.end());
  const Color color = poly1->poly_id < poly2->poly_id ? poly1->piece_color : poly2->piece_color;
  const int id = std::min(poly1->poly_id, poly2->poly_id);
  const double grown_inset = poly1->base_inset_distance - poly1->merge_grow_amount;

  const Handle<Polyomino> h1 = poly1;
  const Handle<Polyomino> h2 = poly2;
  const bool held_selection = selected_polyomino() == h1 || selected_polyomino() == h2;
  std::erase_if(polyominoes, [&](const Handle<Polyomino>& h) { return h == h1 || h == h2; });
  if (held_selection)
    input_.clear_selection();
  poly1->queue_free();
  poly2->queue_free();

  Polyomino* merged = create_polyomino(cells, color, puzzle::PieceType::movable(), id);
  merged->inset_distance = grown_inset;
  merged->queue_redraw();
  merged->is_merging = true;
  if (held_selection) {
    input_.keep_selected(merged);
    merged->set_selected(true);
  }
  merged->animate_merge_shrink_and_restore();
  Handle<Polyomino> handle = merged;
  const int serial = level_serial_;
  const Timer timer = start_timer(3.0 * merged->merge_animation_duration, [this, handle, serial] {
    if (still_in_play(serial, handle) && !tutorial_ending())
      _complete_merge_final(handle.get());
  });
  merge_steps_.add(handle, handle, timer);
}

void GameManager::_complete_merge_final(Polyomino* merged_poly) {
  if (merged_poly == nullptr)
    return;
  if (is_tutorial_mode())
    handle_tutorial_move();
  const int serial = level_serial_;
  call_deferred([this, serial] {
    if (serial != level_serial_)
      return;
    check_for_merges();
    check_win_condition();
  });
}

void GameManager::merge_all_adjacent_pieces(std::function<void(Polyomino*)> done) {
  std::vector<Polyomino*> pieces;
  for (const Handle<Polyomino>& h : polyominoes) {
    Polyomino* p = h.get();
    if (p != nullptr && p->is_movable())
      pieces.push_back(p);
  }
  if (pieces.size() <= 1) {
    console::print("Only one piece remaining, no merge needed");
    if (done)
      done(nullptr);
    return;
  }
  std::vector<Cell> cells;
  for (const Polyomino* p : pieces)
    cells.insert(cells.end(), p->tiles.begin(), p->tiles.end());
  const Color color = pieces.front()->piece_color;
  for (Polyomino* p : pieces) {
    p->is_merging = true;
    p->animate_merge_grow();
  }
  if (SoundCalls* s = sounds())
    s->play_piece_merge();
  const std::vector<Handle<Polyomino>> handles(pieces.begin(), pieces.end());
  start_timer(pieces.front()->merge_animation_duration, [this, handles, cells, color, done] {
    if (!handles[0].alive() || !handles[1].alive() || tutorial_ending()) {
      if (done)
        done(nullptr);
      return;
    }
    for (const Handle<Polyomino>& h : handles) {
      Polyomino* p = h.get();
      if (p == nullptr)
        continue;
      std::erase(polyominoes, h);
      if (selected_polyomino() == h)
        input_.clear_selection();
      p->queue_free();
    }
    Polyomino* merged = create_polyomino(cells, color, puzzle::PieceType::movable(), 0);
    merged->is_merging = true;
    merged->animate_merge_shrink_and_restore();
    if (done)
      done(merged);
  });
}

bool GameManager::still_in_play(int serial, Handle<Polyomino> piece) const {
  return serial == level_serial_ && is_live_piece(piece);
}

}  // namespace obb
