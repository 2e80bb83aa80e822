// What the board asks of the node that owns it (the scene's controller, handed to it with
// Grid::set_owner): the colours of the movable pieces for the background's adaptation and the
// cells of the barriers for the border and the masking, both as values; and what it tells it after
// each screen fit: put the pieces in their places on the new board, redraw the masking overlay and
// lay the HUD out around it. A board without an owner has no pieces and tells nothing.
#pragma once

#include <vector>

#include "obb/types.h"

namespace obb {

class BoardOwner {
 public:
  virtual ~BoardOwner() = default;
  // The colours of the live movable pieces, in list order.
  virtual std::vector<Color> get_movable_piece_colors() const = 0;
  // The cells of every live barrier piece, piece by piece in list order.
  virtual std::vector<Cell> get_barrier_cells() const = 0;
  // The board changed its cell size or place: every piece takes its place for its cells.
  virtual void place_pieces_on_board() = 0;
  virtual void update_masking_overlay() = 0;
  virtual void update_hud_layout() = 0;
};

}  // namespace obb
