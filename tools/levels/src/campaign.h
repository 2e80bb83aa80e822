// The campaign: what each level asks of the generator, and building a level from its plan. Every
// level is made from its own seed, so any level can be rebuilt alone and comes out the same.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "generator.h"

namespace obb::levels {

struct LevelPlan {
  GeneratorSpec spec;
  double target_score = 0.0;  // the candidate whose difficulty score is nearest is kept
  std::uint64_t seed = 0;
  // Levels climbed towards a length (see climb.h) instead of picked among random layouts: the
  // shortest solution's length aimed at, and the changes tried per climb (0: not climbed).
  int target_moves = 0;
  int climb_steps = 0;
};

// The tutorial level 0: a small board, about four moves, many good moves and few dead ends.
LevelPlan tutorial_plan();

// Levels 1, 2, ... in order: small boards and few pieces first, then larger boards up to 12 x 12,
// barriers, holes and long chains of pieces, the target score rising steadily.
std::vector<LevelPlan> campaign_plan();

// The level of a plan, with up to four alternate solutions; empty when none is found. A climbed
// plan climbs from a few random layouts from its seed and keeps the longest (then the one with
// the fewest ways through); otherwise, among the first few layouts from the seed that meet the
// spec, the one nearest the target score.
std::optional<GeneratedLevel> build_level(const LevelPlan& plan);

}  // namespace obb::levels
