// One undo snapshot: every live piece as it was right before a slide, in piece-list order.
#pragma once

#include <vector>

#include "engine/object.h"
#include "obb/types.h"

namespace obb {

struct PieceState {
  ObjectId identity = 0;  // the piece object's never-reused id
  int poly_id = -1;
  std::vector<Cell> tiles;
  Cell grid_pos;
  Color color;
};

struct UndoSnapshot {
  std::vector<PieceState> pieces;
};

}  // namespace obb
