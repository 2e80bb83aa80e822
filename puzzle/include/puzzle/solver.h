// Optimal solving: fewest moves (one slide of one piece each) to a board with one movable piece.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/search.h"

namespace obb::puzzle {

enum class SolveStatus {
  SOLVED,      // `moves` is a shortest solution
  UNSOLVABLE,  // every reachable board was visited and none is solved
  UNKNOWN,     // the state limit was reached first
  REFUSED,     // the board is not one the search takes (`error` says why)
};

struct SolveResult {
  SolveStatus status = SolveStatus::UNKNOWN;
  std::vector<Move> moves;  // ids as the board names the piece at that move
  std::uint64_t boards_visited = 0;
  std::uint64_t moves_tried = 0;
  std::string error;
};

SolveResult solve(const Board& board, std::size_t max_states = SearchLimits{}.max_states);

// Up to `limit` distinct shortest solutions, in move order (the first equals solve's). Needs the
// graph of a complete or solution-containing search with recorded edges.
std::vector<std::vector<Move>> optimal_solutions(const SearchGraph& graph, std::size_t limit);

// Fewest moves from each node to a solved board over the recorded edges; NO_PATH where none.
inline constexpr std::uint32_t NO_PATH = 0xffffffffu;
std::vector<std::uint32_t> distances_to_solved(const SearchGraph& graph);

}  // namespace obb::puzzle
