// Holds the primary solution of the current level for the hint system: the final shape, the
// step counter and the hint status read it.
#pragma once

#include <optional>
#include <vector>

#include "engine/node.h"
#include "progress/level_manager.h"
#include "puzzle/solution_file.h"

namespace obb {

class SolutionLoader : public Node {
 public:
  SolutionLoader();

  std::optional<puzzle::SolutionFile> current_solution;  // none when none is loaded
  int current_level_number = 0;
  Handle<LevelManager> level_manager;

  // Replaces the held solution by the level's primary one; false (and none held) on failure.
  bool load_solution_for_level(int level);
  // A solution is held and it has a "moves" list (an empty one included).
  bool has_solution() const;
  // The moves as the file gives them, directions turned to the board's (y downward); empty when
  // there is no solution.
  std::vector<puzzle::Move> get_solution_moves() const;
  int get_solution_length() const;
};

}  // namespace obb
