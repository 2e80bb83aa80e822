/*
 * Keeps the level's board beside the size and barriers its file gave, and links board pieces to
 * the views that draw them. Starting a level sets both, and the hints' board is built fresh from
 * them on each call, so changing that copy leaves play untouched. Waiting steps ask still_in_play
 * before they touch a piece.
 */
#include "gameplay/play_model.h"

#include <algorithm>
#include <utility>

#include "gameplay/game_manager.h"

namespace obb {

void PlayModel::clear() {
  board_.clear();
  level_size_ = puzzle::DEFAULT_GRID_SIZE;
  level_barriers_.clear();
}

void PlayModel::start_level(int size, std::vector<Cell> level_barriers) {
  board_.set_size(size);
  level_size_ = size;
  level_barriers_ = std::move(level_barriers);
}

puzzle::Board PlayModel::rules_board() const {
  puzzle::Board out;
  out.size = level_size_;
  out.barriers = level_barriers_;
  for (const puzzle::Piece& p : board_.board().pieces) {
    if (p.cells.empty())
      continue;
    std::vector<Cell> cells = p.cells;
    std::sort(cells.begin(), cells.end());
    // A file may give two pieces one id (-1 among them): the later one takes the earlier's place.
    if (puzzle::Piece* same = out.find(p.id)) {
      // Only the cells are replaced, so the piece keeps the earlier one's position in the list.
      same->cells = std::move(cells);
    } else {
      out.pieces.push_back({p.id, std::move(cells)});
    }
  }
  return out;
}

Polyomino* PlayModel::view_of(LiveBoard::Key key) const {
  for (const Handle<Polyomino>& h : gm_.polyominoes) {
    if (Polyomino* p = h.get(); p != nullptr && p->board_key() == key)
      return p;
  }
  return nullptr;
}

bool PlayModel::still_in_play(int serial, Handle<Polyomino> piece) const {
  return serial == gm_.level_serial() && gm_.is_live_piece(piece);
}

}  // namespace obb
