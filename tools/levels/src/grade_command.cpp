/*
 * Loads a difficulty model and a level, searches the boards reachable within the bound and prints
 * the figures. The exit code separates the outcomes: EXIT_USAGE for input that cannot be graded,
 * EXIT_FAILED for a level shown to have no solution, EXIT_UNKNOWN when the bound was reached
 * before one was found, and EXIT_OK for a full report.
 */
#include <cstdio>
#include <ostream>

#include "calibration_input.h"
#include "commands.h"
#include "level_input.h"
#include "puzzle/difficulty.h"

namespace obb::levels {
namespace {

std::string fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

}  // namespace

int grade_command(const GradeOptions& options, Output& io) {
  puzzle::DifficultyModel model;
  if (!load_difficulty_model(options.calibration, "obb-levels grade", io, model))
    return EXIT_USAGE;
  std::string error;
  const std::optional<LoadedLevel> level = load_level(options.level, error);
  if (!level) {
    io.err << "obb-levels grade: " << options.level.string() << ": " << error << '\n';
    return EXIT_USAGE;
  }
  // Asked before the search, so a refused board is reported with its reason instead of being
  // searched.
  if (std::string why = puzzle::search_refusal(level->board); !why.empty()) {
    io.err << "obb-levels grade: " << options.level.string() << ": cannot be graded: " << why
           << '\n';
    return EXIT_USAGE;
  }
  puzzle::SearchLimits limits;
  limits.max_states = options.max_states;
  // The branching, dead-end and distance figures need boards beyond the first solved one.
  limits.stop_at_solution = false;
  limits.record_edges = true;
  puzzle::SearchGraph graph;
  puzzle::search(level->board, limits, graph);
  const puzzle::DifficultyMetrics m = puzzle::measure_difficulty(graph, model);

  std::ostream& o = io.out;
  o << options.level.filename().string() << '\n';
  o << "  reachable boards:   " << m.reachable_boards
    << (m.complete ? " (all)" : " (bound reached; the figures cover these boards only)") << '\n';
  // Without a solution the remaining figures are left out. An incomplete search proves nothing, so
  // it reports "unknown".
  if (!m.solvable) {
    o << "  solvable:           " << (m.complete ? "no" : "unknown") << '\n';
    return m.complete ? EXIT_FAILED : EXIT_UNKNOWN;
  }
  o << "  optimal length:     " << m.optimal_length << " moves\n";
  o << "  optimal solutions:  " << m.optimal_solutions << '\n';
  o << "  mean branching:     " << fixed(m.mean_branching, 2) << " moves per unsolved board\n";
  // Shares are fractions: 0.125 prints as 12.5%.
  o << "  dead-end boards:    " << m.dead_end_boards << " (" << fixed(100.0 * m.dead_end_share, 1)
    << "%)\n";
  o << "  good first moves:   " << fixed(100.0 * m.first_move_share, 1) << "%\n";
  o << "  distance profile:  ";
  // The index is the number of moves still needed, so a profile of {1, 4, 9} prints as 0:1 1:4
  // 2:9.
  for (std::size_t d = 0; d < m.distance_profile.size(); ++d)
    o << ' ' << d << ':' << m.distance_profile[d];
  o << "  (boards by moves still needed)\n";
  o << "  score:              " << fixed(m.score, 2) << '\n';
  o << "  difficulty:         " << fixed(m.stars, 1) << " stars\n";
  return EXIT_OK;
}

}  // namespace obb::levels
