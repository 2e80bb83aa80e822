// Local search on layouts: small changes to a level (a piece moved or reshaped by one cell, two
// pieces swapped, a barrier moved, added or removed), each kept when the level still meets its
// request and its shortest solution is no shorter; once a target length is reached, also no more
// ways to play it. Random layouts with long shortest solutions are rare; climbing from them finds
// them.
#pragma once

#include <cstdint>
#include <optional>

#include "generator.h"
#include "puzzle/board.h"
#include "random.h"

namespace obb::levels {

struct ClimbSettings {
  int steps = 2000;  // changes tried
  // Past this length the shortest solution must not get shorter and fewer ways to play it are
  // sought; the climb stops at one way (0: the length is all that counts).
  int target_moves = 0;
  int polish_steps = 120;  // changes tried at most once the target length is reached
  // Barrier cells may differ from the request's count by this many either way (never below zero,
  // and a spec without barriers keeps none).
  int barrier_slack = 2;
};

// How hard a layout is, as the climb compares layouts.
struct ClimbGrade {
  int length = 0;                    // fewest moves
  std::uint64_t optimal_ways = 0;    // distinct shortest solutions (saturates); the most a
                                     // uint64 holds when the bound cut the count short
  std::uint64_t boards_visited = 0;  // boards the plain solve visited
};

// Whether a layout is one the request allows: the board size, the piece count, every piece one
// edge-connected group of cells within the request's sizes (one at least as large as the request
// asks), cells on the board and unshared, no movable pieces touching, the barrier count within the
// slack.
bool layout_fits(const puzzle::Board& board, const GeneratorSpec& spec, int barrier_slack);

// The grade of a layout, or empty when it is unsolved within the request's bound, shorter than two
// moves or than `at_least`, or longer than the request's most moves. The ways are counted only with
// `count_ways` (a second search, to the solution's depth); then a layout whose last depth does not
// fit in the bound is empty too.
std::optional<ClimbGrade> grade_layout(const puzzle::Board& board, const GeneratorSpec& spec,
                                       int at_least, bool count_ways);

// Climbs from `start` (a layout that fits, graded into `grade`); returns the hardest layout found
// and sets `grade` to its grade, ways counted. The same start, spec, settings and random state give
// the same result.
puzzle::Board climb(const puzzle::Board& start, const GeneratorSpec& spec,
                    const ClimbSettings& settings, Random& rng, ClimbGrade& grade);

}  // namespace obb::levels
