// Solution files as the tools write them: the primary, then numbered alternates, all named after
// the level file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/solution_file.h"

namespace obb::levels {

// The file record of one solution of the level named `puzzle_file`.
puzzle::SolutionFile solution_record(const std::vector<puzzle::Move>& moves,
                                     const std::string& puzzle_file, std::uint64_t nodes_evaluated);

// Writes the solutions of the level `level_name` (a file name such as "level_3.json") into `dir`:
// level_3_solution.json, level_3_solution_2.json, ... Returns the paths written; on a write failure
// stops, sets `error` and returns what was written so far.
std::vector<std::filesystem::path> write_solutions(
    const std::filesystem::path& dir, const std::string& level_name,
    const std::vector<std::vector<puzzle::Move>>& solutions, std::uint64_t nodes_evaluated,
    std::string& error);

}  // namespace obb::levels
