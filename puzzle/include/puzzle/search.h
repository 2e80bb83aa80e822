// Breadth-first search over the boards reachable from a start board, on bitboards. Boards are told
// apart by their movable cells alone: when no two pieces touch at the start, no two touch after any
// move (the moved piece absorbs all its neighbours), so the cells fix the pieces and the key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/board.h"

namespace obb::puzzle {

struct SearchLimits {
  std::size_t max_states = 20'000'000;  // distinct boards, the start included
  bool stop_at_solution = true;         // stop as soon as a solved board is found
  bool record_edges = false;            // keep every move between boards (for grading)
  // With stop_at_solution cleared: stop once every board as far from the start as the first solved
  // board has been found, so every shortest solution lies among the recorded edges.
  bool stop_after_solution_depth = false;
};

// The boards found, numbered in breadth-first order (node 0 is the start board).
struct SearchGraph {
  std::vector<std::uint32_t> parent;  // the node it was first reached from (the start: 0)
  std::vector<Move> via;              // the move that first reached it, ids as on the board then
  std::vector<std::uint32_t> depth;   // fewest moves from the start
  std::vector<std::uint8_t> solved;   // one movable piece left
  // With record_edges: the moves of node u are edge_to/edge_move[edge_begin[u] .. edge_begin[u+1]).
  std::vector<std::uint32_t> edge_begin;
  std::vector<std::uint32_t> edge_to;
  std::vector<Move> edge_move;
  std::uint64_t moves_tried = 0;  // valid moves generated
  std::int64_t first_solved = -1;
  bool complete = false;  // every reachable board was visited within the limit
  // Nodes 0 .. expanded-1 had all their moves generated (solved boards have none); the others were
  // found but not yet looked at when the search stopped.
  std::uint32_t expanded = 0;
  int start_pieces = 0;  // movable pieces on the start board

  std::size_t size() const { return depth.size(); }
  // Moves from the start to the node along first-reached links.
  std::vector<Move> path_to(std::uint32_t node) const;
};

// Checks that the search can take the board: every cell on the board, no shared cells, no pieces
// touching at the start, at most 255 movable pieces. An empty text means it can.
std::string search_refusal(const Board& board);

// Runs the search. Returns false with `error` set when search_refusal refuses the board.
bool search(const Board& board, const SearchLimits& limits, SearchGraph& graph,
            std::string* error = nullptr);

}  // namespace obb::puzzle
