// The board rules the hints, the tools and the tests share: occupancy, the slide, the valid moves
// in their fixed order, applying a move, merging with aliases and the canonical key. These work on
// the value-type Board with flat arrays; the solver has its own bitboard form of the same rules.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "puzzle/board.h"

namespace obb::puzzle {

// Which id holds each on-board cell: every piece cell under its id, then every barrier cell under
// BARRIER, which no piece's id can match (a piece may be numbered -1).
class OccupancyMap {
 public:
  static constexpr int FREE = INT_MIN;
  static constexpr int BARRIER = INT_MIN + 1;

  explicit OccupancyMap(const Board& board);
  // The id stored for the cell, or FREE (also for cells off the board).
  int at(Cell c) const;

 private:
  int size_;
  std::vector<int> owner_;
};

// Removed id -> the id of the piece that absorbed it.
using AliasMap = std::map<int, int>;

// Where the piece stops when slid in the board direction: its cells moved by the last offset at
// which every cell is on the board and free. With an occupancy map a cell is free unless the map
// holds it under another id; without one, unless another piece covers it or it is a barrier. An id
// that is not on the board gives an empty list; a blocked first step, or a direction that is not
// one of the four unit steps, gives the piece's own cells.
std::vector<Cell> slide_destination(const Board& board, int id, Cell dir,
                                    const OccupancyMap* occupancy = nullptr);

// Every move that changes the board, pieces in board order, directions right, left, down, up.
std::vector<Move> generate_valid_moves(const Board& board);

// Merges every piece edge-adjacent to the moved one into it, in board order; the smaller id is kept
// (in its own place in the board order) and each removed id is recorded in the alias map.
void merge_with_aliases(Board& board, int moved_id, AliasMap& aliases);

// A copy of the board with the piece slid (without occupancy map) and merged with fresh aliases.
Board apply_move(const Board& board, const Move& move);

// Plays a move as replays of recorded solutions do: the id is looked up once in the alias map, the
// piece slides (staying put when blocked) and merges. False, with the board unchanged, when the
// direction is not one of the four unit steps or the resulting id is not on the board.
bool apply_recorded_move(Board& board, const Move& move, AliasMap& aliases);

// Board key that ignores ids and barriers: each piece's cells sorted by x then y, the lists in
// order.
struct BoardKey {
  std::vector<std::int64_t> words;
  bool operator==(const BoardKey&) const = default;
};
struct BoardKeyHash {
  std::size_t operator()(const BoardKey& key) const;
};
BoardKey canonical_key(const Board& board);

// True when two different pieces share a cell edge.
bool has_touching_pieces(const Board& board);

}  // namespace obb::puzzle
