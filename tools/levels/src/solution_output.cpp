/*
 * Replays solutions against the start board and writes the winning ones as numbered files beside
 * the level. write_solutions drives the rest: replayable_solutions filters, solution_record fills
 * in the file contents, and the first write error stops the loop.
 */
#include "solution_output.h"

#include "files.h"
#include "puzzle/rules.h"

namespace obb::levels {

// Marks the record as solved without checking, so the moves must already be known to win;
// write_solutions passes only replayed ones.
puzzle::SolutionFile solution_record(const std::vector<puzzle::Move>& moves,
                                     const std::string& puzzle_file,
                                     std::uint64_t nodes_evaluated) {
  puzzle::SolutionFile file;
  file.moves = moves;
  file.solution_length = static_cast<int>(moves.size());
  file.puzzle_file = puzzle_file;
  file.nodes_evaluated = static_cast<long long>(nodes_evaluated);
  file.solved = true;
  return file;
}

// Plays on a copy, with one alias map carried through the whole replay. An empty move list wins
// only if the start is already solved.
bool replays_to_win(const puzzle::Board& start, const std::vector<puzzle::Move>& moves) {
  puzzle::Board board = start;
  puzzle::AliasMap aliases;
  for (const puzzle::Move& m : moves)
    puzzle::apply_recorded_move(board, m, aliases);
  return board.is_solved();
}

std::vector<std::vector<puzzle::Move>> replayable_solutions(
    const puzzle::Board& start, const std::vector<std::vector<puzzle::Move>>& solutions) {
  std::vector<std::vector<puzzle::Move>> kept;
  for (const std::vector<puzzle::Move>& moves : solutions) {
    if (replays_to_win(start, moves))
      kept.push_back(moves);
  }
  return kept;
}

std::vector<std::filesystem::path> write_solutions(
    const std::filesystem::path& dir, const std::string& level_name, const puzzle::Board& start,
    const std::vector<std::vector<puzzle::Move>>& solutions, std::uint64_t nodes_evaluated,
    std::string& error) {
  std::vector<std::filesystem::path> written;
  // Filtering comes before numbering, so the numbers have no gaps: if the second of three
  // solutions fails its replay, the others become 1 and 2.
  const std::vector<std::vector<puzzle::Move>> kept = replayable_solutions(start, solutions);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const std::filesystem::path path = solution_path(dir / level_name, static_cast<int>(i) + 1);
    const std::string text =
        puzzle::write_solution_file(solution_record(kept[i], level_name, nodes_evaluated));
    if (const std::error_code code = write_text(path, text)) {
      // error is written only here, so callers that test it must pass it in empty. The paths
      // written before the failure are still returned.
      error = "cannot write " + path.string() + ": " + code.message();
      return written;
    }
    written.push_back(path);
  }
  return written;
}

}  // namespace obb::levels
