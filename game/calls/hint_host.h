// What the hint system asks of the play scene's controller: the live pieces, the live board and
// the tutorial's flags. The controller implements it and hands itself to the hint manager when it
// initialises it; the scene's board, HUD and level manager come from the scene's services.
#pragma once

#include <vector>

#include "engine/object.h"
#include "puzzle/board.h"

namespace obb {

class Polyomino;

class HintHost {
 public:
  virtual ~HintHost() = default;
  // Every live piece, in list order (the list itself).
  virtual const std::vector<Handle<Polyomino>>& get_all_polyominoes() const = 0;
  // The live movable pieces with cells, in list order, cells sorted; the level file's size and
  // barriers.
  virtual puzzle::Board current_board() const = 0;
  // Exactly one movable piece is on the board.
  virtual bool is_board_solved() const = 0;
  virtual bool get_is_tutorial_mode() const = 0;
  virtual bool get_tutorial_ending() const = 0;
};

}  // namespace obb
