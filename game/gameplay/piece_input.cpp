// Routing pointer and touch events to the pieces, and keeping the selection.
#include "gameplay/piece_input.h"

#include <cmath>
#include <utility>
#include <variant>

#include "board/grid.h"

namespace obb {

PieceInput::PieceInput(Node& pieces, const Services& services,
                       std::function<Polyomino*(Cell)> piece_at)
    : pieces_(pieces), services_(services), piece_at_(std::move(piece_at)) {}

// The old piece is unmarked before the new one is marked, so selecting the piece that is already
// selected leaves it marked. A null piece leaves the selection as it was.
void PieceInput::select(Polyomino* piece) {
  if (piece == nullptr)
    return;
  if (Polyomino* old = selected_.get())
    old->set_selected(false);
  selected_ = piece;
  piece->set_selected(true);
  piece->animate_press();
  pieces_.move_child(piece, -1);
}

void PieceInput::forget_selection() {
  if (Polyomino* s = selected_.get()) {
    s->set_selected(false);
    if (s->is_pressed)
      s->animate_release();
  }
  selected_.reset();
}

void PieceInput::deselect() {
  if (Polyomino* s = selected_.get())
    s->set_selected(false);
  selected_.reset();
}

// With no grid, on an empty cell, or on a piece that is fixed or merging, the touch ends both the
// selection and the drag. A merging piece is refused because a pending merge step will take it off
// the board.
void PieceInput::touch_start(Vec2 point) {
  Polyomino* p = nullptr;
  if (const Grid* g = services_.grid.get())
    p = piece_at_(g->world_to_grid(point));
  if (p != nullptr && p->is_movable() && !p->is_merging) {
    if (SoundCalls* s = services_.sound_manager.get())
      s->play_piece_press();
    select(p);
    dragging_ = p;
    p->start_drag(point);
    return;
  }
  forget_selection();
  dragging_.reset();
}

// The drag and the press end separately, so a touch that ran no drag still releases the pressed
// look. The selection itself outlives the release.
void PieceInput::touch_release() {
  if (Polyomino* d = dragging_.get(); d != nullptr && d->drag.is_dragging) {
    d->finish_drag();
    dragging_.reset();
  }
  if (Polyomino* s = selected_.get(); s != nullptr && s->is_pressed)
    s->animate_release();
}

void PieceInput::swipe_update(Vec2 point) {
  if (Polyomino* d = dragging_.get(); d != nullptr && d->drag.is_dragging) {
    d->update_drag(point);
    return;
  }
  Polyomino* s = selected_.get();
  if (s == nullptr || s->is_sliding || s->is_merging)
    return;
  // Measured from where the touch began, not from the last event, so a slow swipe adds up until it
  // is long enough.
  const Cell direction = swipe_direction(point - touch_start_pos_);
  if (direction == Cell{0, 0})
    return;
  s->attempt_slide(direction);
  // With the flag cleared, the end of this touch goes through touch_release.
  is_dragging_ = false;
}

// (60, -20) is about 63 pixels long and mostly horizontal, giving (1, 0). Equal sides count as
// vertical, so (40, 40) gives (0, 1).
Cell PieceInput::swipe_direction(Vec2 swipe) {
  if (swipe.length() < SWIPE_MIN_DISTANCE)
    return {0, 0};
  if (std::abs(swipe.x) > std::abs(swipe.y))
    return swipe.x > 0 ? Cell{1, 0} : Cell{-1, 0};
  return swipe.y > 0 ? Cell{0, 1} : Cell{0, -1};
}

bool PieceInput::handle(const InputEvent& event) {
  if (const auto* b = std::get_if<PointerButtonEvent>(&event)) {
    if (b->button != MouseButton::Left)
      return false;
    if (b->pressed) {
      touch_start(b->position);
    } else {
      touch_release();
    }
    return true;
  }
  if (const auto* m = std::get_if<PointerMotionEvent>(&event)) {
    if (Polyomino* d = dragging_.get()) {
      if (d->drag.is_dragging)
        d->update_drag(m->position);
    } else {
      // The handle is empty or its piece is gone, so it is dropped.
      dragging_.reset();
    }
    return true;
  }
  // The board follows the first finger only, as the primary pointer does: a second finger would
  // take over the gesture and leave the first finger's piece in drag mode, drawn off its cells.
  if (const auto* t = std::get_if<TouchEvent>(&event)) {
    if (t->index != 0)
      return false;
    if (t->pressed) {
      touch_start_pos_ = t->position;
      is_dragging_ = false;
      touch_start(t->position);
    } else {
      // A touch that went on as a swipe is finished by the pointer release that follows it.
      if (!is_dragging_)
        touch_release();
      is_dragging_ = false;
    }
    return true;
  }
  if (const auto* tm = std::get_if<TouchMotionEvent>(&event)) {
    if (tm->index != 0)
      return false;
    // At 20 pixels the touch already counts as a swipe, but the piece slides only from 50.
    if ((tm->position - touch_start_pos_).length() > DRAG_THRESHOLD && !is_dragging_) {
      is_dragging_ = true;
    }
    if (is_dragging_)
      swipe_update(tm->position);
    return true;
  }
  return false;
}

}  // namespace obb
