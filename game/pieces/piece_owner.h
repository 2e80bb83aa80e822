// What a piece asks of the node that owns it (its parent): the live piece list for its occupancy
// test, the undo snapshot before a move and the hit sound at the end of a slide. A parent that is
// not a PieceOwner offers none of them.
#pragma once

#include <vector>

#include "engine/object.h"

namespace obb {

class Polyomino;

class PieceOwner {
 public:
  virtual ~PieceOwner() = default;
  // Every live piece of the board, in list order (the list itself, not a copy).
  virtual const std::vector<Handle<Polyomino>>& get_all_polyominoes() const = 0;
  // Called once per real move, right before the piece's cells change.
  virtual void save_game_state() = 0;
  // The hit sound of a slide's end and of a bump; owners without sound do nothing.
  virtual void play_piece_hit() {}
};

}  // namespace obb
