// Holds the primary solution of the current level for the hint system: the final shape, the
// step counter and the hint status read it.
#pragma once

#include "engine/json.h"
#include "engine/node.h"
#include "progress/level_manager.h"

namespace obb {

class SolutionLoader : public Node {
 public:
  SolutionLoader();

  Json current_solution = Json::object();  // empty when none is loaded
  int current_level_number = 0;
  Handle<LevelManager> level_manager;

  // Replaces the held solution by the level's primary one; false (and none held) on failure.
  bool load_solution_for_level(int level);
  bool has_solution() const;
  // The stored moves as in the file: [poly_id, [dx, dy]] with dy growing upward.
  Json get_solution_moves() const;
  int get_solution_length() const;
};

}  // namespace obb
