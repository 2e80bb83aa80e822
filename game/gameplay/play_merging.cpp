// The merge rule: after every slide the first edge-adjacent pair of movable pieces (in list order,
// which is the board model's order) grows; 0.2 s later the model merges them and the merged piece's
// view swells and settles; 0.8 s after the merge began the search runs again and the win is
// checked (MergeSteps holds the steps still waiting). Each step that waits first checks that
// the board is still the one it started on and that its pieces are still on it: a level change
// frees the old pieces only at the end of the frame, so a timer firing in that frame still finds
// them alive.
#include "engine/console.h"
#include "gameplay/game_manager.h"
#include "gameplay/play_model.h"

namespace obb {

void PlayModel::check_for_merges() {
  if (gm_.disable_auto_merge)
    return;
  // Merging pieces take part in no second merge.
  std::vector<LiveBoard::Key> busy;
  for (const Handle<Polyomino>& h : gm_.polyominoes) {
    if (const Polyomino* p = h.get(); p != nullptr && p->is_merging)
      busy.push_back(p->board_key());
  }
  const auto pair = board_.first_touching_pair(busy);
  if (!pair)
    return;
  Polyomino* a = view_of(pair->first);
  Polyomino* b = view_of(pair->second);
  if (a != nullptr && b != nullptr)
    merge_polyominoes(a, b);
}

bool PlayModel::are_polyominoes_adjacent(const Polyomino* poly1, const Polyomino* poly2) const {
  if (poly1 == nullptr || poly2 == nullptr)
    return false;
  return board_.touching(poly1->board_key(), poly2->board_key());
}

void PlayModel::merge_polyominoes(Polyomino* poly1, Polyomino* poly2) {
  if (poly1 == nullptr || poly2 == nullptr)
    return;
  // A piece still held by the player's finger lets go of it and snaps back onto its cells: a
  // release during the merge must not slide it away from the partner it is joining.
  poly1->cancel_drag();
  poly2->cancel_drag();
  poly1->is_merging = true;
  poly2->is_merging = true;
  if (SoundCalls* s = gm_.sounds())
    s->play_piece_merge();
  poly1->animate_merge_grow();
  poly2->animate_merge_grow();
  Handle<Polyomino> first = poly1;
  Handle<Polyomino> second = poly2;
  const int serial = gm_.level_serial();
  const Timer timer =
      gm_.start_timer(poly1->merge_animation_duration, [this, first, second, serial] {
        if (still_in_play(serial, first) && still_in_play(serial, second) && !gm_.tutorial_ending())
          complete_merge(first.get(), second.get());
      });
  merge_steps_.add(first, second, timer);
}

void PlayModel::complete_merge(Polyomino* poly1, Polyomino* poly2) {
  if (poly1 == nullptr || poly2 == nullptr)
    return;
  const LiveBoard::Key key = board_.merge(poly1->board_key(), poly2->board_key());
  if (key == LiveBoard::NO_KEY)
    return;
  const double grown_inset = poly1->base_inset_distance - poly1->merge_grow_amount;

  const Handle<Polyomino> h1 = poly1;
  const Handle<Polyomino> h2 = poly2;
  const bool held_selection = gm_.selected_polyomino() == h1 || gm_.selected_polyomino() == h2;
  gm_.take_off_board(h1);
  gm_.take_off_board(h2);

  const std::vector<Cell> cells = board_.cells(key);
  Polyomino* merged = gm_.add_piece_view(cells, board_.color(key), puzzle::PieceType::movable(),
                                         board_.id(key), key);
  merged->inset_distance = grown_inset;
  merged->queue_redraw();
  merged->is_merging = true;
  if (held_selection) {
    gm_.input_.keep_selected(merged);
    merged->set_selected(true);
  }
  merged->animate_merge_shrink_and_restore();
  Handle<Polyomino> handle = merged;
  const int serial = gm_.level_serial();
  const Timer timer =
      gm_.start_timer(3.0 * merged->merge_animation_duration, [this, handle, serial] {
        if (still_in_play(serial, handle) && !gm_.tutorial_ending())
          complete_merge_final(handle.get());
      });
  merge_steps_.add(handle, handle, timer);
}

void PlayModel::complete_merge_final(Polyomino* merged_poly) {
  if (merged_poly == nullptr)
    return;
  if (gm_.is_tutorial_mode())
    gm_.handle_tutorial_move();
  const int serial = gm_.level_serial();
  gm_.call_deferred([this, serial] {
    if (serial != gm_.level_serial())
      return;
    check_for_merges();
    check_win_condition();
  });
}

void PlayModel::merge_all_adjacent_pieces(std::function<void(Polyomino*)> done) {
  std::vector<Polyomino*> pieces;
  for (const Handle<Polyomino>& h : gm_.polyominoes) {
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
  for (const Polyomino* p : pieces) {
    const std::vector<Cell>& own = p->get_absolute_tile_positions();
    cells.insert(cells.end(), own.begin(), own.end());
  }
  const Color color = board_.color(pieces.front()->board_key());
  for (Polyomino* p : pieces) {
    p->is_merging = true;
    p->animate_merge_grow();
  }
  if (SoundCalls* s = gm_.sounds())
    s->play_piece_merge();
  const std::vector<Handle<Polyomino>> handles(pieces.begin(), pieces.end());
  gm_.start_timer(pieces.front()->merge_animation_duration, [this, handles, cells, color, done] {
    if (!handles[0].alive() || !handles[1].alive() || gm_.tutorial_ending()) {
      if (done)
        done(nullptr);
      return;
    }
    for (const Handle<Polyomino>& h : handles) {
      if (h.alive())
        gm_.take_off_board(h);
    }
    Polyomino* merged = gm_.create_polyomino(cells, color, puzzle::PieceType::movable(), 0);
    merged->is_merging = true;
    merged->animate_merge_shrink_and_restore();
    if (done)
      done(merged);
  });
}

}  // namespace obb
