// Touch routing and the selection: a touch on a movable piece selects it, plays the press
// feedback and starts its drag; pointer motion drags it; a touch that travels past the drag
// threshold while no drag runs swipes the selected piece; a release ends the drag. The board
// follows the first finger only. The controller owns one and routes the scene's unhandled input
// to it.
#pragma once

#include <functional>

#include "calls/services.h"
#include "engine/input_event.h"
#include "engine/node.h"
#include "obb/types.h"
#include "pieces/polyomino.h"

namespace obb {

class PieceInput {
 public:
  static constexpr double SWIPE_MIN_DISTANCE = 50.0;
  static constexpr double DRAG_THRESHOLD = 15.0;

  // `pieces`: the node the pieces are children of, whose drawing order a selection changes;
  // `services`: the scene's board and sound player; `piece_at`: the live piece on a cell, or
  // nullptr.
  PieceInput(Node& pieces, const Services& services, std::function<Polyomino*(Cell)> piece_at);

  Handle<Polyomino> selected() const { return selected_; }
  Handle<Polyomino> dragging() const { return dragging_; }
  // A touch has gone on as a swipe.
  bool swiping() const { return is_dragging_; }

  // True for the pointer and touch events the board takes.
  bool handle(const InputEvent& event);
  void touch_start(Vec2 point);
  void touch_release();
  void swipe_update(Vec2 point);
  // The direction of a swipe of at least SWIPE_MIN_DISTANCE pixels, along its longer axis;
  // (0, 0) for a shorter one.
  static Cell swipe_direction(Vec2 swipe);

  // Selects the piece, presses it and draws it above the others.
  void select(Polyomino* piece);
  // The selected piece lets go (its press released), and no piece is selected.
  void forget_selection();
  // The selected piece shows as unselected and no piece is selected (the Space key).
  void deselect();
  // The selection passes to `piece` as it is (a merge of the selected piece).
  void keep_selected(Polyomino* piece) { selected_ = piece; }
  void clear_selection() { selected_.reset(); }
  void clear_drag() { dragging_.reset(); }

 private:
  Node& pieces_;
  const Services& services_;
  std::function<Polyomino*(Cell)> piece_at_;
  Handle<Polyomino> selected_;
  Handle<Polyomino> dragging_;
  Vec2 touch_start_pos_;
  bool is_dragging_ = false;  // the swipe flag
};

}  // namespace obb
