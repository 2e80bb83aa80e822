// The board rules written as plainly as possible: maps, linear scans, a text key. Slow on purpose;
// the tests hold the fast rules and the solver against it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "puzzle/board.h"

namespace obb::puzzle::reference {

using OccupancyMap = std::map<Cell, int>;
using AliasMap = std::map<int, int>;

OccupancyMap build_occupancy_map(const Board& board);
std::vector<Cell> slide_destination(const Board& board, int id, Cell dir,
                                    const OccupancyMap* occupancy = nullptr);
std::vector<Move> generate_valid_moves(const Board& board);
void merge_with_aliases(Board& board, int moved_id, AliasMap& aliases);
Board apply_move(const Board& board, const Move& move);
std::string canonical_key(const Board& board);

}  // namespace obb::puzzle::reference

namespace obb::puzzle::reference {

struct BfsResult {
  int optimal_length = -1;  // -1: no solved board reached
  std::size_t boards_visited = 0;
  bool complete = false;  // the whole reachable space was visited
};

// Breadth-first search over text keys, the slow yardstick for the bitboard search. With
// stop_at_solution cleared it visits every reachable board (within max_states).
BfsResult breadth_first_search(const Board& start, std::size_t max_states, bool stop_at_solution);

}  // namespace obb::puzzle::reference
