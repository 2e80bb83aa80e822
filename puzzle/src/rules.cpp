/*
 * Slides pieces, merges those that touch and turns boards into hashable keys. A move is a slide
 * followed by a merge around the moved piece: apply_move does this on a copy, while
 * apply_recorded_move changes the board in place and carries a map from removed ids to the ids
 * that absorbed them. Pieces are found by id, so ids have to be unique.
 */
#include "puzzle/rules.h"

#include <algorithm>

#include "slide_walk.h"

namespace obb::puzzle {
namespace {

using detail::on_board;

// Cells sorted by x, then y: the order of the canonical key.
bool x_then_y(Cell a, Cell b) {
  return a.x != b.x ? a.x < b.x : a.y < b.y;
}

template <class IsFree>
std::vector<Cell> slide_cells(const std::vector<Cell>& cells, Cell dir, int n, IsFree is_free) {
  const Cell offset = detail::slide_offset(cells, dir, n, is_free);
  std::vector<Cell> out;
  out.reserve(cells.size());
  for (Cell c : cells)
    out.push_back(c + offset);
  return out;
}

}  // namespace

// Keeps one owner per cell in row order, so on a board of side 5 the cell (2, 3) is entry 17.
// Barriers go in last and win over a piece in the same cell; cells off the board are dropped.
OccupancyMap::OccupancyMap(const Board& board)
    : size_(board.size), owner_(static_cast<std::size_t>(board.size) * board.size, FREE) {
  auto put = [&](Cell c, int id) {
    if (on_board(c, size_))
      owner_[static_cast<std::size_t>(c.y) * size_ + c.x] = id;
  };
  for (const Piece& p : board.pieces) {
    for (Cell c : p.cells)
      put(c, p.id);
  }
  for (Cell c : board.barriers)
    put(c, BARRIER);
}

int OccupancyMap::at(Cell c) const {
  // Cells off the board read as FREE, so the map alone does not mark the edge.
  if (!on_board(c, size_))
    return FREE;
  return owner_[static_cast<std::size_t>(c.y) * size_ + c.x];
}

std::vector<Cell> slide_destination(const Board& board, int id, Cell dir,
                                    const OccupancyMap* occupancy) {
  const Piece* piece = board.find(id);
  if (piece == nullptr)
    return {};
  // Only unit steps slide: a zero step would never stop, a long one overflows the cells.
  if (!is_direction(dir))
    return piece->cells;
  const int n = board.size;
  if (occupancy != nullptr) {
    return slide_cells(piece->cells, dir, n, [&](Cell c) {
      const int owner = occupancy->at(c);
      // A piece's id may equal BARRIER; without the second test such a piece would take barriers
      // for its own cells and slide through them.
      return owner == OccupancyMap::FREE || (owner == id && owner != OccupancyMap::BARRIER);
    });
  }
  const std::vector<char> blocked = detail::blocked_for(board, piece);
  return slide_cells(piece->cells, dir, n,
                     [&](Cell c) { return blocked[static_cast<std::size_t>(c.y) * n + c.x] == 0; });
}

std::vector<Move> generate_valid_moves(const Board& board) {
  const OccupancyMap occupancy(board);
  std::vector<Move> moves;
  for (const Piece& p : board.pieces) {
    for (Cell dir : MOVE_DIRECTIONS) {
      // Slides keep the order of the cells, so any difference means the piece moved.
      if (slide_destination(board, p.id, dir, &occupancy) != p.cells)
        moves.push_back({p.id, dir});
    }
  }
  return moves;
}

void merge_with_aliases(Board& board, int moved_id, AliasMap& aliases) {
  const Piece* moved = board.find(moved_id);
  if (moved == nullptr)
    return;
  // Ids are kept rather than pointers or indices, because the erasures below move pieces within
  // the vector and leave `moved` stale.
  std::vector<int> touching;
  for (const Piece& p : board.pieces) {
    if (p.id != moved_id && detail::cells_touch(moved->cells, p.cells))
      touching.push_back(p.id);
  }
  int current = moved_id;
  for (int other_id : touching) {
    const int keeper = std::min(current, other_id);
    // The lower id survives each merge: if 5 touches 3 and then 7, 3 absorbs 5 and then 7, leaving
    // the aliases 5 to 3 and 7 to 3.
    const int removed = keeper == current ? other_id : current;
    std::vector<Cell> cells = board.find(current)->cells;
    const std::vector<Cell>& other_cells = board.find(other_id)->cells;
    // other_cells refers into the board, so it has to be read before the keeper's cells are
    // replaced and the other piece is erased.
    cells.insert(cells.end(), other_cells.begin(), other_cells.end());
    board.find(keeper)->cells = std::move(cells);
    std::erase_if(board.pieces, [&](const Piece& p) { return p.id == removed; });
    aliases[removed] = keeper;
    current = keeper;
  }
}

Board apply_move(const Board& board, const Move& move) {
  Board next = board;
  if (next.find(move.id) == nullptr)
    return next;
  next.find(move.id)->cells = slide_destination(board, move.id, move.dir);
  AliasMap aliases;
  merge_with_aliases(next, move.id, aliases);
  return next;
}

// Returns false with the board unchanged when the direction is not a unit step or the piece is not
// found. A slide that goes nowhere still returns true, and the merge still runs.
bool apply_recorded_move(Board& board, const Move& move, AliasMap& aliases) {
  if (!is_direction(move.dir))
    return false;
  int id = move.id;
  if (auto it = aliases.find(id); it != aliases.end())
    id = it->second;
  if (board.find(id) == nullptr)
    return false;
  std::vector<Cell> cells = slide_destination(board, id, move.dir);
  board.find(id)->cells = std::move(cells);
  merge_with_aliases(board, id, aliases);
  return true;
}

std::size_t BoardKeyHash::operator()(const BoardKey& key) const {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL;
  for (std::int64_t w : key.words) {
    h ^= static_cast<std::uint64_t>(w) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return static_cast<std::size_t>(h);
}

BoardKey canonical_key(const Board& board) {
  std::vector<std::vector<Cell>> lists;
  lists.reserve(board.pieces.size());
  for (const Piece& p : board.pieces) {
    lists.push_back(p.cells);
    std::sort(lists.back().begin(), lists.back().end(), x_then_y);
  }
  // Lexicographic order of the sorted lists: by first cell whenever pieces do not share cells.
  std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), x_then_y);
  });
  BoardKey key;
  for (const auto& list : lists) {
    // The count marks where each piece ends, so the same cells split differently among pieces give
    // different keys.
    key.words.push_back(static_cast<std::int64_t>(list.size()));
    for (Cell c : list) {
      // x fills the upper 32 bits and y the lower, so (2, 3) becomes 0x0000000200000003. The
      // unsigned cast keeps a negative y from setting the bits of x.
      key.words.push_back((static_cast<std::int64_t>(c.x) << 32) | static_cast<std::uint32_t>(c.y));
    }
  }
  return key;
}

bool has_touching_pieces(const Board& board) {
  for (std::size_t i = 0; i < board.pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < board.pieces.size(); ++j) {
      if (detail::cells_touch(board.pieces[i].cells, board.pieces[j].cells))
        return true;
    }
  }
  return false;
}

}  // namespace obb::puzzle
