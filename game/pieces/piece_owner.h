// What a piece asks of the node that owns it (its parent): the board the piece joins, whose rules
// its slides and occupancy test follow, the undo snapshot before a move and the hit sound at the
// end of a slide. A parent that is not a PieceOwner offers none of them: its pieces keep a board of
// their own.
#pragma once

namespace obb {

class LiveBoard;

class PieceOwner {
 public:
  virtual ~PieceOwner() = default;
  // The board of the level in play, which outlives the owner's pieces.
  virtual LiveBoard& live_board() = 0;
  // Called once per real move, right before the piece's cells change.
  virtual void save_game_state() = 0;
  // The hit sound of a slide's end and of a bump; owners without sound do nothing.
  virtual void play_piece_hit() {}
};

}  // namespace obb
