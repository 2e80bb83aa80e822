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

// Calls f.template operator()<W>() with the word count the search uses for an n x n board.
template <typename F>
auto with_words(int n, F&& f) {
  const int bits = n * n;
  if (bits <= 64)
    return f.template operator()<1>();
  if (bits <= 128)
    return f.template operator()<2>();
  if (bits <= 192)
    return f.template operator()<3>();
  if (bits <= 256)
    return f.template operator()<4>();
  if (bits <= 512)
    return f.template operator()<8>();
  if (bits <= 1024)
    return f.template operator()<16>();
  return f.template operator()<64>();
}

}  // namespace

std::vector<Move> SearchGraph::path_to(std::uint32_t node) const {
  std::vector<Move> moves;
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
  with_words(board.size, [&]<int W>() { run<W>(board, limits, graph); });
  graph.start_pieces = static_cast<int>(board.pieces.size());
  return true;
}

std::size_t search_bytes_per_board(const Board& board, bool record_edges) {
  return with_words(board.size, [&]<int W>() {
    return SearchSpace<W>::bytes_per_board(board.pieces.size(), record_edges);
  });
}

void limit_memory(std::size_t bytes, const Board& board, SearchLimits& limits) {
  const std::size_t for_boards = limits.record_edges ? bytes / 2 : bytes;
  limits.max_states =
      std::max<std::size_t>(1, for_boards / search_bytes_per_board(board, limits.record_edges));
  if (limits.record_edges)
    limits.max_edges = (bytes - for_boards) / search_bytes_per_edge();
}

}  // namespace obb::puzzle
