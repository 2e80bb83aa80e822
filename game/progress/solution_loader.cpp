/*
 * Finds, reads and parses the solution file of a level and keeps the result for the getters. The
 * path comes from the level manager when one is attached, otherwise from the level number. Every
 * failure clears the held solution, so the getters never answer with the moves of an earlier
 * level. The getters can be called at any time and give an empty list or 0 when there is nothing
 * to return.
 */
#include "progress/solution_loader.h"

#include <fmt/format.h>

#include "engine/console.h"
#include "engine/files.h"

namespace obb {

SolutionLoader::SolutionLoader() : Node("SolutionLoader") {}

bool SolutionLoader::load_solution_for_level(int level) {
  // Set before anything can fail, so after a failed load it names the level that was asked for.
  current_level_number = level;
  std::string path = fmt::format("puzzles/level_{}_solution.json", level);
  if (LevelManager* levels = level_manager.get()) {
    std::vector<std::string> paths = levels->get_solution_json_paths(level);
    if (paths.empty()) {
      current_solution.reset();
      console::print(fmt::format("SolutionLoader: No solution files for level {}", level));
      return false;
    }
    // The first listed path is the primary solution; the others are not tried, even if this file
    // is missing.
    path = paths.front();
  }
  if (!files::exists(path)) {
    current_solution.reset();
    console::print("SolutionLoader: Solution file not found: " + path);
    return false;
  }
  std::optional<std::string> text = files::read(path);
  if (!text) {
    current_solution.reset();
    console::print("Failed to open solution file: " + path);
    return false;
  }
  std::optional<puzzle::SolutionFile> solution = puzzle::parse_solution_file(*text);
  if (!solution) {
    current_solution.reset();
    console::print("Failed to parse solution JSON: " + path);
    return false;
  }
  current_solution = std::move(*solution);
  console::print(fmt::format("Loaded solution for level {} with {} moves", level,
                             current_solution->solution_length.value_or(0)));
  return true;
}

bool SolutionLoader::has_solution() const {
  return current_solution && current_solution->moves;
}

std::vector<puzzle::Move> SolutionLoader::get_solution_moves() const {
  return has_solution() ? *current_solution->moves : std::vector<puzzle::Move>{};
}

int SolutionLoader::get_solution_length() const {
  return has_solution() ? current_solution->solution_length.value_or(0) : 0;
}

}  // namespace obb
