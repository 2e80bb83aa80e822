// What the hint system asks of the play scene's controller: the live pieces, the live board, the
// scene's board, HUD and level manager, and the tutorial's flags. The controller implements it;
// the hint manager reaches it through the node it was initialised with.
#pragma once

#include <vector>

#include "engine/object.h"
#include "puzzle/board.h"

namespace obb {

class Grid;
class LevelManager;
class Node;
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
  virtual LevelManager* get_level_manager() const = 0;
  virtual Grid* get_grid() const = 0;
  virtual Node* get_ui() const = 0;
  virtual bool get_is_tutorial_mode() const = 0;
  virtual bool get_tutorial_ending() const = 0;
};

}  // namespace obb
