// Solution files as the tools write them: the primary, then numbered alternates, all named after
// the level file. Only solutions that replay to a win are ever written.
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

// Whether the moves, replayed from `start` the way the hints and `verify` replay a file, solve it.
bool replays_to_win(const puzzle::Board& start, const std::vector<puzzle::Move>& moves);

// The solutions that replay to a win, in their order. The search tells boards apart by their cells
// alone, so where equal shapes can trade places a path it pieces together may name the wrong one.
std::vector<std::vector<puzzle::Move>> replayable_solutions(
    const puzzle::Board& start, const std::vector<std::vector<puzzle::Move>>& solutions);

// Writes the replayable solutions of the level `level_name` (a file name such as "level_3.json",
// starting from `start`) into `dir`: level_3_solution.json, level_3_solution_2.json, ... Returns
// the paths written; on a write failure stops, sets `error` and returns what was written so far.
std::vector<std::filesystem::path> write_solutions(
    const std::filesystem::path& dir, const std::string& level_name, const puzzle::Board& start,
    const std::vector<std::vector<puzzle::Move>>& solutions, std::uint64_t nodes_evaluated,
    std::string& error);

}  // namespace obb::levels
