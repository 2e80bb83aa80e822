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
};

// The tutorial level 0: a small board, about four moves, many good moves and few dead ends.
LevelPlan tutorial_plan();

// Levels 1, 2, ... in order: small boards and few pieces first, then larger boards up to 12 x 12,
// barriers, holes and long chains of pieces, the target score rising steadily.
std::vector<LevelPlan> campaign_plan();

// The level of a plan: among the first few layouts from the plan's seed that meet its spec, the
// one nearest the target score, with up to four alternate solutions. Empty when none is found.
std::optional<GeneratedLevel> build_level(const LevelPlan& plan);

}  // namespace obb::levels
