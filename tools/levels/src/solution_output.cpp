#include "solution_output.h"

#include "files.h"

namespace obb::levels {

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

std::vector<std::filesystem::path> write_solutions(
    const std::filesystem::path& dir, const std::string& level_name,
    const std::vector<std::vector<puzzle::Move>>& solutions, std::uint64_t nodes_evaluated,
    std::string& error) {
  std::vector<std::filesystem::path> written;
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    const std::filesystem::path path = solution_path(dir / level_name, static_cast<int>(i) + 1);
    const std::string text =
        puzzle::write_solution_file(solution_record(solutions[i], level_name, nodes_evaluated));
    if (!write_text(path, text)) {
      error = "cannot write " + path.string();
      return written;
    }
    written.push_back(path);
  }
  return written;
}

}  // namespace obb::levels
