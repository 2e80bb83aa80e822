// engine/src/automation: how automation scripts find board cells (`tapcell`, `swipecell`): the game
// registers the geometry of the board it shows; the engine knows nothing of boards.
#pragma once

#include <functional>
#include <optional>

#include "obb/types.h"

namespace obb {

class CellLocator {
 public:
  // Centre of any cell (also one beside the board) in game pixels of the logical view, or
  // nullopt when no board is shown.
  using CellCenter = std::function<std::optional<Vec2>(Cell)>;

  // The board registers itself when it appears and clears the hook (an empty function) when it
  // goes, so scripts never reach a dead board.
  static void set(CellCenter hook);
  static std::optional<Vec2> center(Cell cell);
};

}  // namespace obb
