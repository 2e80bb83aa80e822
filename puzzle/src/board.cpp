/*
 * Lookups by linear scan: the first piece in board order with the id, or null, and membership of a
 * direction in MOVE_DIRECTIONS.
 */
#include "puzzle/board.h"

namespace obb::puzzle {

const Piece* Board::find(int id) const {
  for (const Piece& p : pieces) {
    if (p.id == id)
      return &p;
  }
  return nullptr;
}

Piece* Board::find(int id) {
  for (Piece& p : pieces) {
    if (p.id == id)
      return &p;
  }
  return nullptr;
}

bool is_direction(Cell dir) {
  for (Cell d : MOVE_DIRECTIONS) {
    if (d == dir)
      return true;
  }
  return false;
}

}  // namespace obb::puzzle
