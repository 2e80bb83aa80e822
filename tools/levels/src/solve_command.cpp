/*
 * Loads a level, searches its boards for a win, then prints or writes the solutions. A level that
 * cannot be loaded or searched ends in EXIT_USAGE before the search starts. A search without a win
 * gives EXIT_FAILED if it was complete and EXIT_UNKNOWN if the budget ran out. Otherwise the
 * search graph is turned into move lists, which go to io.out or into files.
 */
#include <cstdint>
#include <ostream>

#include "commands.h"
#include "files.h"
#include "level_input.h"
#include "puzzle/solver.h"
#include "solution_output.h"

namespace obb::levels {

int solve_command(const SolveOptions& options, Output& io) {
  std::string error;
  const std::optional<LoadedLevel> level = load_level(options.level, error);
  if (!level) {
    io.err << "obb-levels solve: " << options.level.string() << ": " << error << '\n';
    return EXIT_USAGE;
  }
  if (std::string why = puzzle::search_refusal(level->board); !why.empty()) {
    io.err << "obb-levels solve: " << options.level.string() << ": cannot be solved: " << why
           << '\n';
    return EXIT_USAGE;
  }
  puzzle::SearchLimits limits;
  // Set before the budget, because the bytes a board costs depend on whether moves are recorded.
  limits.record_edges = options.all_optimal > 1;
  set_state_budget(options.max_states, level->board, limits);
  limits.stop_at_solution = options.all_optimal <= 1;
  limits.stop_after_solution_depth = options.all_optimal > 1;
  puzzle::SearchGraph graph;
  puzzle::search(level->board, limits, graph);
  const std::string name = options.level.filename().string();
  if (graph.first_solved < 0) {
    // Only a complete search proves that no solution exists; one cut short by the budget proves
    // nothing.
    if (graph.complete) {
      io.out << name << ": unsolvable (all " << graph.size() << " reachable boards visited)\n";
      return EXIT_FAILED;
    }
    io.out << name << ": unknown: the state budget of " << limits.max_states << " boards";
    if (limits.max_edges != SIZE_MAX)
      io.out << " and " << limits.max_edges << " recorded moves";
    io.out << " ran out before a solution was found (a board costs up to "
           << puzzle::search_bytes_per_board(level->board, limits.record_edges)
           << " bytes here; raise --max-states)\n";
    return EXIT_UNKNOWN;
  }
  const auto first = static_cast<std::uint32_t>(graph.first_solved);
  std::vector<std::vector<puzzle::Move>> solutions;
  if (options.all_optimal > 1) {
    solutions = replayable_solutions(
        level->board,
        puzzle::optimal_solutions(graph, static_cast<std::size_t>(options.all_optimal)));
  }
  // The first-reached path follows the pieces as they were on each board, so it always replays.
  if (solutions.empty())
    solutions.push_back(graph.path_to(first));
  // Graph indices start at 0, so a first win at index 41 counts as 42 boards.
  const std::uint64_t nodes = std::uint64_t{first} + 1;
  io.out << name << ": solved in " << solutions.front().size() << " moves (" << nodes
         << " boards evaluated";
  if (options.all_optimal > 1)
    io.out << ", " << solutions.size() << " shortest solutions";
  io.out << ")\n";
  // Printing shows the first solution alone and returns before any directory or file is created.
  if (options.print) {
    io.out << puzzle::write_solution_file(solution_record(solutions.front(), name, nodes));
    return EXIT_OK;
  }
  const std::filesystem::path dir = options.output_dir.value_or(options.level.parent_path());
  std::error_code ec;
  // A level given as a bare file name has an empty parent path, so there is nothing to create.
  if (!dir.empty())
    std::filesystem::create_directories(dir, ec);
  // On a write failure the paths already written are still listed before the error is reported.
  for (const auto& path : write_solutions(dir, name, level->board, solutions, nodes, error))
    io.out << "wrote " << path.string() << '\n';
  if (!error.empty()) {
    io.err << "obb-levels solve: " << error << '\n';
    return EXIT_FAILED;
  }
  return EXIT_OK;
}

}  // namespace obb::levels
