// The level in play as the rules see it: one puzzle::Board whose pieces are the movable pieces, in
// the order of the live piece list, and whose barriers are every cell that never moves; beside it
// what the rules do not hold: each piece's key, its colour and, for the pieces that never move,
// their type, id and own cells. Slides, merges and the solved test are the rules' steps
// (puzzle/play_steps.h). A Polyomino is the view of one piece here and reads its cells from it.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "obb/types.h"
#include "puzzle/board.h"
#include "puzzle/piece_type.h"

namespace obb {

class LiveBoard {
 public:
  // Names one piece for as long as it is on this board; never given twice by one board.
  using Key = int;
  static constexpr Key NO_KEY = 0;

  int size() const { return board_.size; }
  void set_size(int size) { board_.size = size; }
  // Every piece goes; the size stays.
  void clear();
  // A new piece after every piece of its kind, with its cells in the order given.
  Key add(std::vector<Cell> cells, const puzzle::PieceType& type, int id, Color color);
  void remove(Key key);
  bool contains(Key key) const;

  // The piece's cells in its own order; empty for a key not on the board.
  const std::vector<Cell>& cells(Key key) const;
  // New cells in the order given (an undo, a new order of the same cells).
  void set_cells(Key key, std::vector<Cell> cells);
  // A key not on the board reads as a movable piece with id -1.
  puzzle::PieceType type(Key key) const;
  int id(Key key) const;
  Color color(Key key) const;
  void set_color(Key key, Color color);

  // True when a piece other than this one covers the cell.
  bool occupied_by_others(Key key, Cell cell) const;
  // Steps these cells can slide in `dir`, blocked by every cell but the piece's own.
  int free_steps(Key key, const std::vector<Cell>& cells, Cell dir) const;
  // The slide: the piece's cells move by `offset`.
  void shift(Key key, Cell offset);

  // True when both are on the board and share a cell edge.
  bool touching(Key a, Key b) const;
  // The first touching pair of movable pieces in board order, passing over the `busy` ones.
  std::optional<std::pair<Key, Key>> first_touching_pair(const std::vector<Key>& busy) const;
  // Replaces the two movable pieces by one at the end of the order: the first's cells then the
  // second's; the smaller id and the colour of the piece it carries on. NO_KEY, with
  // nothing changed, unless both are movable pieces of this board.
  Key merge(Key first, Key second);

  // The key of the movable piece at this place of the board order; NO_KEY beyond its end.
  Key key_at(std::size_t place) const {
    return place < movable_.size() ? movable_[place].key : NO_KEY;
  }
  // One movable piece is left.
  bool is_solved() const { return board_.is_solved(); }
  const puzzle::Board& board() const { return board_; }

 private:
  struct Fixed {
    Key key = NO_KEY;
    puzzle::PieceType type;
    int id = -1;
    Color color;
    std::vector<Cell> cells;
  };
  // Beside board_.pieces, place by place.
  struct MovableExtra {
    Key key = NO_KEY;
    Color color;
  };

  std::optional<std::size_t> movable_place(Key key) const;
  Fixed* fixed(Key key);
  const Fixed* fixed(Key key) const;
  void rebuild_barriers();

  puzzle::Board board_;
  std::vector<MovableExtra> movable_;
  std::vector<Fixed> fixed_;
  Key next_key_ = NO_KEY + 1;
};

}  // namespace obb
