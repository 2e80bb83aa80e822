// What the board asks of the controller: the live pieces' colours and barrier cells as values, and
// the pieces' places after the board fitted itself to a new screen size.
#include "gameplay/game_manager.h"

namespace obb {

std::vector<Color> GameManager::get_movable_piece_colors() const {
  std::vector<Color> colors;
  for (const Handle<Polyomino>& h : polyominoes) {
    if (const Polyomino* p = h.get(); p != nullptr && p->is_movable())
      colors.push_back(p->piece_color);
  }
  return colors;
}

std::vector<Cell> GameManager::get_barrier_cells() const {
  std::vector<Cell> cells;
  for (const Handle<Polyomino>& h : polyominoes) {
    const Polyomino* p = h.get();
    if (p == nullptr || p->is_queued_for_deletion() || !p->is_barrier())
      continue;
    const auto& tiles = p->get_absolute_tile_positions();
    cells.insert(cells.end(), tiles.begin(), tiles.end());
  }
  return cells;
}

// The model stays; only where the pieces are drawn follows the new cell size and offset.
void GameManager::place_pieces_on_board() {
  const std::vector<Handle<Polyomino>> pieces = polyominoes;  // a finished slide may merge
  for (const Handle<Polyomino>& h : pieces) {
    if (Polyomino* p = h.get())
      p->take_place_on_board();
  }
}

}  // namespace obb
