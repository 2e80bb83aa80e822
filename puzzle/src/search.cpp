/*
 * Checks that a board meets the search's preconditions, then runs SearchSpace with the first
 * listed word count that holds one bit per cell. The graph is cleared before the check, so a
 * refused board leaves it empty, with the reason in the error string if one was passed. Afterwards
 * path_to rebuilds the route to a node from the stored parents and moves.
 */
#include "puzzle/search.h"

#include <algorithm>
#include <set>

#include "puzzle/rules.h"
#include "search_space.h"

namespace obb::puzzle {
namespace {

std::string cell_text(Cell c) {
  std::string text = "(";
  text += std::to_string(c.x);
  text += ", ";
  text += std::to_string(c.y);
  return text + ")";
}

template <int W>
void run(const Board& board, const SearchLimits& limits, SearchGraph& graph) {
  SearchSpace<W>(board, limits, graph).run();
}

}  // namespace

std::vector<Move> SearchGraph::path_to(std::uint32_t node) const {
  std::vector<Move> moves;
  // Node 0 is the start and has no move of its own, so the walk ends there with the moves in
  // reverse order.
  while (node != 0) {
    moves.push_back(via[node]);
    node = parent[node];
  }
  std::reverse(moves.begin(), moves.end());
  return moves;
}

std::string search_refusal(const Board& board) {
  const int n = board.size;
  if (n < MIN_GRID_SIZE || n > MAX_GRID_SIZE)
    return "board size " + std::to_string(n) + " outside 1..64";
  // The search stores piece indices in 8 bits.
  if (board.pieces.size() > 255)
    return "more than 255 movable pieces";
  std::set<Cell> used;
  std::set<int> ids;
  auto claim = [&](Cell c, const std::string& owner) -> std::string {
    if (c.x < 0 || c.y < 0 || c.x >= n || c.y >= n)
      return owner + " has the cell " + cell_text(c) + " off the board";
    if (!used.insert(c).second)
      return owner + " shares the cell " + cell_text(c);
    return "";
  };
  for (Cell c : board.barriers) {
    if (c.x < 0 || c.y < 0 || c.x >= n || c.y >= n)
      continue;  // off-board barriers block nothing
    // The result is ignored, so repeated barriers are accepted, while a piece on a barrier is
    // refused later by claim.
    used.insert(c);
  }
  for (const Piece& p : board.pieces) {
    const std::string owner = "piece " + std::to_string(p.id);
    if (p.cells.empty())
      return owner + " has no cells";
    if (!ids.insert(p.id).second)
      return "the id " + std::to_string(p.id) + " is used twice";
    for (Cell c : p.cells) {
      if (std::string why = claim(c, owner); !why.empty())
        return why;
    }
  }
  // The stepped slides count on no two groups touching between moves, so the start has to satisfy
  // this too.
  if (has_touching_pieces(board))
    return "movable pieces touch at the start";
  return "";
}

bool search(const Board& board, const SearchLimits& limits, SearchGraph& graph,
            std::string* error) {
  graph = SearchGraph{};
  if (std::string why = search_refusal(board); !why.empty()) {
    if (error != nullptr)
      *error = why;
    return false;
  }
  const int bits = board.size * board.size;
  // Side 8 needs 64 bits and fits one word; side 9 needs 81 and takes two.
  if (bits <= 64) {
    run<1>(board, limits, graph);
  } else if (bits <= 128) {
    run<2>(board, limits, graph);
  } else if (bits <= 192) {
    run<3>(board, limits, graph);
  } else if (bits <= 256) {
    run<4>(board, limits, graph);
  } else if (bits <= 512) {
    run<8>(board, limits, graph);
  } else if (bits <= 1024) {
    run<16>(board, limits, graph);
  } else {
    run<64>(board, limits, graph);
  }
  graph.start_pieces = static_cast<int>(board.pieces.size());
  return true;
}

}  // namespace obb::puzzle
