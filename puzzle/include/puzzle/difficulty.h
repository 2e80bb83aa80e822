// Difficulty metrics of a level, from the graph of all boards reachable from its start.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/difficulty_model.h"
#include "puzzle/search.h"

namespace obb::puzzle {

struct DifficultyMetrics {
  bool complete = false;  // every reachable board was visited
  bool solvable = false;
  int optimal_length = -1;              // fewest moves to solve; -1 when not solvable
  std::uint64_t optimal_solutions = 0;  // distinct shortest move sequences (saturates)
  std::uint64_t reachable_boards = 0;
  int pieces = 0;                     // movable pieces at the start
  std::uint64_t dead_end_boards = 0;  // boards from which no solved board is reachable
  double dead_end_share = 0.0;
  double mean_branching = 0.0;    // valid moves per unsolved board
  double first_move_share = 0.0;  // share of the start's moves that keep the optimal length
  std::vector<std::uint64_t> distance_profile;  // boards by fewest moves still needed
  double score = 0.0;                           // the scale the stars are cut from
  double stars = 0.0;                           // 0..5 in half steps
};

// Needs a graph from search() with record_edges set and stop_at_solution cleared. When the search
// stopped at its bound, the figures cover the boards it found; boards it found but did not expand
// count as neither dead ends nor branching. The score and stars are the model's.
DifficultyMetrics measure_difficulty(const SearchGraph& graph,
                                     const DifficultyModel& model = DifficultyModel{});

// The star value of a score: 0..5 in half steps.
double stars_for_score(double score);

}  // namespace obb::puzzle
