/*
 * Plays the sliding puzzle by plain cell-by-cell checks and searches it breadth first over whole
 * boards. The search generates the moves of each queued board, applies each to a copy, merges the
 * pieces the moved one touches, and looks the result up by canonical_key. Pieces are looked up by
 * id throughout, so ids have to be unique.
 */
#include "puzzle/reference_rules.h"

#include <algorithm>

namespace obb::puzzle::reference {
namespace {

bool is_valid_grid_pos(Cell c, int n) {
  return 0 <= c.x && c.x < n && 0 <= c.y && c.y < n;
}

// The moving piece's own cells count as free, because they move along with it. The map and the
// direct scan of the pieces are two ways to the same answer; the map must have been built from
// this board.
bool is_free(const Board& board, int id, Cell c, const OccupancyMap* occupancy) {
  const bool barrier =
      std::find(board.barriers.begin(), board.barriers.end(), c) != board.barriers.end();
  if (occupancy != nullptr) {
    auto it = occupancy->find(c);
    // Barriers are listed under -1, which a piece may be numbered too.
    return it == occupancy->end() || (it->second == id && !barrier);
  }
  for (const Piece& p : board.pieces) {
    if (p.id == id)
      continue;
    if (std::find(p.cells.begin(), p.cells.end(), c) != p.cells.end())
      return false;
  }
  return !barrier;
}

}  // namespace

OccupancyMap build_occupancy_map(const Board& board) {
  OccupancyMap map;
  for (const Piece& p : board.pieces) {
    for (Cell c : p.cells)
      map[c] = p.id;
  }
  // Written after the pieces, so a cell that holds both a piece and a barrier ends up as -1.
  for (Cell c : board.barriers)
    map[c] = -1;
  return map;
}

std::vector<Cell> slide_destination(const Board& board, int id, Cell dir,
                                    const OccupancyMap* occupancy) {
  const Piece* piece = board.find(id);
  if (piece == nullptr)
    return {};
  if (piece->cells.empty())
    return {};
  Cell offset{0, 0};
  // Advances the whole piece one step at a time and keeps the last offset at which every cell was
  // on the board and free. The direction must not be zero, or next would stay the same and the
  // loop would not end.
  while (true) {
    Cell next = offset + dir;
    bool can_move = true;
    for (Cell c : piece->cells) {
      Cell moved = c + next;
      if (!is_valid_grid_pos(moved, board.size) || !is_free(board, id, moved, occupancy)) {
        can_move = false;
      }
    }
    if (!can_move)
      break;
    offset = next;
  }
  std::vector<Cell> result;
  for (Cell c : piece->cells)
    result.push_back(c + offset);
  return result;
}

std::vector<Move> generate_valid_moves(const Board& board) {
  OccupancyMap occupancy = build_occupancy_map(board);
  std::vector<Move> moves;
  for (const Piece& p : board.pieces) {
    for (Cell dir : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
      // The destination lists the cells in the piece's own order, so the two vectors differ
      // exactly when the piece moved.
      if (slide_destination(board, p.id, dir, &occupancy) != p.cells)
        moves.push_back({p.id, dir});
    }
  }
  return moves;
}

void merge_with_aliases(Board& board, int moved_id, AliasMap& aliases) {
  if (board.find(moved_id) == nullptr)
    return;
  // Neighbours are gathered before anything merges, so a piece that touches only one of these
  // neighbours, and not the moved piece, stays separate.
  std::vector<int> collected;
  for (const Piece& p : board.pieces) {
    if (p.id == moved_id)
      continue;
    bool adjacent = false;
    for (Cell a : board.find(moved_id)->cells) {
      for (Cell b : p.cells) {
        if ((a.y == b.y && std::abs(a.x - b.x) == 1) || (a.x == b.x && std::abs(a.y - b.y) == 1)) {
          adjacent = true;
        }
      }
    }
    if (adjacent)
      collected.push_back(p.id);
  }
  for (int other : collected) {
    int keeper = std::min(moved_id, other);
    int removed = std::max(moved_id, other);
    // Copied before the keeper is overwritten, since the keeper may be either of the two pieces.
    std::vector<Cell> cells = board.find(moved_id)->cells;
    for (Cell c : board.find(other)->cells)
      cells.push_back(c);
    board.find(keeper)->cells = cells;
    for (std::size_t i = 0; i < board.pieces.size(); ++i) {
      if (board.pieces[i].id == removed) {
        board.pieces.erase(board.pieces.begin() + static_cast<long>(i));
        break;
      }
    }
    aliases[removed] = keeper;
    moved_id = keeper;
  }
}

Board apply_move(const Board& board, const Move& move) {
  Board copy = board;
  if (copy.find(move.id) != nullptr) {
    copy.find(move.id)->cells = slide_destination(board, move.id, move.dir);
    AliasMap aliases;
    merge_with_aliases(copy, move.id, aliases);
  }
  return copy;
}

// Ids are dropped and cells and pieces sorted, so equal shapes in equal places give equal text:
// pieces (1,0),(0,0) and (2,2) give "[[(0,0)(1,0)][(2,2)]]". Size and barriers are not in the key,
// so it can only tell apart boards of one puzzle.
std::string canonical_key(const Board& board) {
  auto by_x_then_y = [](Cell a, Cell b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  std::vector<std::vector<Cell>> lists;
  for (const Piece& p : board.pieces) {
    std::vector<Cell> cells = p.cells;
    std::sort(cells.begin(), cells.end(), by_x_then_y);
    lists.push_back(cells);
  }
  std::sort(lists.begin(), lists.end(), [&](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), by_x_then_y);
  });
  std::string text = "[";
  for (const auto& list : lists) {
    text += "[";
    for (Cell c : list) {
      text += "(";
      text += std::to_string(c.x);
      text += ",";
      text += std::to_string(c.y);
      text += ")";
    }
    text += "]";
  }
  return text + "]";
}

}  // namespace obb::puzzle::reference

namespace obb::puzzle::reference {

BfsResult breadth_first_search(const Board& start, std::size_t max_states, bool stop_at_solution) {
  BfsResult result;
  std::map<std::string, int> depth{{canonical_key(start), 0}};
  std::vector<Board> queue{start};
  if (start.pieces.size() == 1) {
    result.optimal_length = 0;
    if (stop_at_solution) {
      result.boards_visited = 1;
      return result;
    }
  }
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (queue[i].pieces.size() == 1)
      continue;
    const int d = depth[canonical_key(queue[i])];
    for (const Move& m : generate_valid_moves(queue[i])) {
      Board next = apply_move(queue[i], m);
      std::string key = canonical_key(next);
      if (depth.count(key) != 0)
        continue;
      // Only an unseen board counts against the limit. Stopping here leaves complete unset, as
      // does an early stop at a solution.
      if (depth.size() >= max_states) {
        result.boards_visited = depth.size();
        return result;
      }
      depth[key] = d + 1;
      // The queue runs in order of depth, so the first one-piece board found has the shortest
      // solution, and later ones leave the length alone.
      if (next.pieces.size() == 1 && result.optimal_length < 0) {
        result.optimal_length = d + 1;
        if (stop_at_solution) {
          result.boards_visited = depth.size();
          return result;
        }
      }
      queue.push_back(std::move(next));
    }
  }
  result.boards_visited = depth.size();
  result.complete = true;
  return result;
}

}  // namespace obb::puzzle::reference
