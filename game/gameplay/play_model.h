// The level in play as one model: the LiveBoard whose rules the slides, merges and the solved test
// follow and whose pieces the Polyomino views draw, and the level's own board size and barrier
// cells as its file gave them, which the hints simulate on (8 and none for the fallback pieces).
#pragma once

#include <vector>

#include "obb/types.h"
#include "pieces/live_board.h"
#include "puzzle/board.h"

namespace obb {

class PlayModel {
 public:
  LiveBoard& board() { return board_; }
  const LiveBoard& board() const { return board_; }

  // No pieces; the level's size and barriers back to 8 and none. The board keeps its size.
  void clear();
  // The board's size and the level file's barrier cells, when a level is built from its file.
  void start_level(int size, std::vector<Cell> level_barriers);
  // Every movable piece that has cells, in board order, with its cells sorted; a later piece with
  // an earlier one's id takes its place. The level's size and barrier cells.
  puzzle::Board rules_board() const;

 private:
  LiveBoard board_;
  int level_size_ = puzzle::DEFAULT_GRID_SIZE;
  std::vector<Cell> level_barriers_;
};

}  // namespace obb
