// The live board in the rules' shape, for the hints and for checking the game against the rules.
#include <algorithm>

#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "puzzle/level_file.h"

namespace obb {

puzzle::Board GameManager::current_board() const {
  puzzle::Board board;
  // The size and barriers of the file the board was built from, as the level manager keeps it.
  const LevelManager* lm = services->level_manager.get();
  if (const puzzle::LevelFile* level =
          lm != nullptr ? lm->get_loaded_level(current_level_path()) : nullptr) {
    puzzle::Board file_board = puzzle::hint_board(*level);
    board.size = file_board.size;
    board.barriers = std::move(file_board.barriers);
  }
  for (const Handle<Polyomino>& h : polyominoes) {
    const Polyomino* p = h.get();
    if (p == nullptr || !p->is_movable() || p->tiles.empty())
      continue;
    std::vector<Cell> cells = p->get_absolute_tile_positions();
    std::sort(cells.begin(), cells.end());
    // A file may give two pieces one id (-1 among them): the later one takes the earlier's place.
    if (puzzle::Piece* same = board.find(p->poly_id)) {
      same->cells = std::move(cells);
    } else {
      board.pieces.push_back({p->poly_id, std::move(cells)});
    }
  }
  return board;
}

}  // namespace obb
