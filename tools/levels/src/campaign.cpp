#include "campaign.h"

#include <array>
#include <cmath>

#include "climb.h"

namespace obb::levels {
namespace {

// Layouts tried per level, and how many that meet the request are compared against the target.
constexpr int ATTEMPTS = 600;
constexpr int CANDIDATES = 4;
// Boards searched per layout: long searches are what make a campaign slow to build.
constexpr std::size_t MAX_STATES = 60000;
constexpr int ALTERNATES = 4;
// Climbed levels: the bound of every solve in the climb (a change whose level is not solved within
// it is passed over, which also keeps the hardest level quick to solve), the climbs per level and
// the changes tried per climb, and the bound of the final grading.
constexpr std::size_t CLIMB_STATES = 20000;
constexpr int CLIMBS = 3;
constexpr int CLIMB_STEPS = 2000;
constexpr std::size_t GRADE_STATES = 200000;

struct Row {
  int size;
  int pieces;
  int barriers;
  BarrierStyle style;
  int min_cells;
  int max_cells;
  int moves;  // the shortest solution's length aimed at
};

constexpr BarrierStyle S = BarrierStyle::SCATTERED;
constexpr BarrierStyle W = BarrierStyle::WALLS;
constexpr BarrierStyle C = BarrierStyle::CORNERS;
constexpr BarrierStyle H = BarrierStyle::HOLES;

// Neighbouring rows differ in board, pieces or barriers so that no two levels in a row feel alike;
// the length rises from two to fourteen moves with an easier level now and then.
constexpr std::array<Row, 60> ROWS{{
    // First steps: tiny boards, two or three pieces.
    {4, 2, 0, S, 1, 2, 2},
    {4, 3, 0, S, 1, 1, 2},
    {5, 2, 2, S, 1, 3, 3},
    {5, 3, 0, S, 1, 2, 3},
    {4, 3, 2, C, 1, 2, 3},
    {5, 3, 2, W, 1, 3, 4},
    {6, 3, 2, W, 2, 3, 3},
    {5, 4, 1, S, 1, 2, 4},
    {6, 3, 3, S, 1, 3, 4},
    {5, 4, 2, C, 1, 2, 4},
    // Barriers and a fourth piece.
    {6, 4, 2, W, 1, 2, 5},
    {6, 4, 4, H, 1, 2, 4},
    {7, 3, 4, S, 2, 4, 5},
    {6, 5, 2, S, 1, 2, 5},
    {7, 4, 4, C, 1, 3, 4},
    {6, 4, 5, W, 1, 3, 5},
    {7, 5, 3, S, 1, 2, 5},
    {7, 4, 4, H, 2, 3, 5},
    {6, 5, 3, C, 1, 2, 5},
    {8, 4, 6, W, 1, 3, 6},
    // Larger boards, holes, a first long chain.
    {7, 5, 5, S, 1, 2, 5},
    {8, 5, 4, H, 1, 3, 6},
    {7, 6, 2, S, 1, 1, 5},
    {8, 4, 6, C, 2, 4, 6},
    {8, 6, 5, W, 1, 2, 6},
    {7, 5, 4, H, 1, 3, 7},
    {8, 6, 5, S, 1, 2, 6},
    {9, 5, 6, C, 1, 3, 7},
    {8, 6, 8, H, 1, 2, 7},
    {9, 6, 6, W, 1, 2, 7},
    // Mid game: six and seven pieces among walls and holes.
    {8, 7, 4, W, 1, 2, 6},
    {9, 5, 8, H, 1, 2, 8},
    {8, 6, 6, S, 1, 2, 7},
    {9, 6, 6, C, 2, 3, 8},
    {10, 6, 8, W, 1, 2, 8},
    {9, 6, 8, H, 1, 3, 8},
    {10, 6, 8, S, 1, 2, 9},
    {10, 6, 8, C, 1, 2, 8},
    {10, 6, 8, H, 1, 2, 9},
    {10, 6, 10, W, 1, 2, 9},
    // Late game: boards up to 12 x 12, long chains.
    {9, 6, 8, S, 1, 1, 8},
    {11, 6, 12, H, 1, 2, 9},
    {10, 6, 10, S, 1, 2, 10},
    {11, 6, 10, W, 1, 2, 9},
    {10, 6, 10, C, 1, 2, 10},
    {12, 5, 12, H, 1, 2, 10},
    {10, 7, 12, W, 1, 2, 11},
    {11, 6, 12, S, 1, 2, 10},
    {11, 6, 10, C, 1, 2, 11},
    {12, 5, 16, H, 1, 2, 11},
    // The finale.
    {10, 6, 10, W, 1, 2, 12},
    {11, 6, 12, H, 1, 2, 11},
    {9, 6, 10, S, 1, 2, 12},
    {12, 5, 12, C, 1, 2, 12},
    {10, 7, 10, W, 1, 2, 13},
    {11, 6, 16, H, 1, 2, 12},
    {10, 7, 10, S, 1, 2, 13},
    {12, 5, 14, W, 1, 2, 13},
    {10, 6, 12, H, 1, 2, 14},
    {12, 5, 12, C, 1, 3, 14},
}};

GeneratorSpec spec_of(const Row& r) {
  GeneratorSpec s;
  s.size = r.size;
  s.pieces = r.pieces;
  s.barriers = r.barriers;
  s.style = r.style;
  s.min_piece_cells = r.min_cells;
  s.max_piece_cells = r.max_cells;
  s.min_moves = r.moves;
  s.max_moves = r.moves;
  s.max_states = MAX_STATES;
  return s;
}

// The climbed level of a plan: the longest of a few climbs, each from the first random layout of
// its turn that meets the request (a further climb only while the target is not reached), graded in
// full with its alternates.
std::optional<GeneratedLevel> build_climbed_level(const LevelPlan& plan) {
  Random rng(plan.seed);
  GeneratorSpec spec = plan.spec;
  spec.min_moves = 2;
  spec.max_moves = plan.target_moves;
  spec.max_states = CLIMB_STATES;
  ClimbSettings settings;
  settings.steps = plan.climb_steps;
  settings.target_moves = plan.target_moves;
  std::optional<puzzle::Board> best;
  ClimbGrade best_grade;
  for (int c = 0; c < CLIMBS; ++c) {
    std::optional<ClimbGrade> grade;
    puzzle::Board start;
    for (int a = 0; a < ATTEMPTS && !grade; ++a) {
      start = random_layout(spec, rng);
      if (layout_fits(start, spec, settings.barrier_slack))
        grade = grade_layout(start, spec, 0, false);
    }
    if (!grade)
      continue;
    const puzzle::Board top = climb(start, spec, settings, rng, *grade);
    if (!best || grade->length > best_grade.length ||
        (grade->length == best_grade.length && grade->optimal_ways < best_grade.optimal_ways)) {
      best = top;
      best_grade = *grade;
    }
    if (best_grade.length >= plan.target_moves)
      break;  // another climb only when this one fell short
  }
  if (!best)
    return std::nullopt;
  spec.max_states = GRADE_STATES;
  return evaluate(*best, spec, ALTERNATES);
}

}  // namespace

LevelPlan tutorial_plan() {
  LevelPlan plan;
  plan.spec = spec_of({5, 3, 1, S, 1, 2, 4});
  plan.target_score = 0.0;
  plan.seed = 0x0bb0'0000;
  return plan;
}

std::vector<LevelPlan> campaign_plan() {
  std::vector<LevelPlan> plans;
  const double last = static_cast<double>(ROWS.size() - 1);
  for (std::size_t i = 0; i < ROWS.size(); ++i) {
    LevelPlan plan;
    plan.spec = spec_of(ROWS[i]);
    // From half a star to the top of the scale, rising a little faster at the start.
    plan.target_score = 0.5 + 4.6 * std::pow(static_cast<double>(i) / last, 0.85);
    plan.seed = 0x0bb0'0000 + 7919 * (i + 1);
    plan.target_moves = ROWS[i].moves;
    plan.climb_steps = CLIMB_STEPS;
    plans.push_back(plan);
  }
  return plans;
}

std::optional<GeneratedLevel> build_level(const LevelPlan& plan) {
  if (plan.climb_steps > 0)
    return build_climbed_level(plan);
  Random rng(plan.seed);
  GeneratorSpec spec = plan.spec;
  std::optional<GeneratedLevel> best;
  // When no layout is long enough, one move fewer is asked for, down to two.
  while (true) {
    int found = 0;
    for (int a = 0; a < ATTEMPTS && found < CANDIDATES; ++a) {
      std::optional<GeneratedLevel> level = evaluate(random_layout(spec, rng), spec, 0);
      if (!level)
        continue;
      ++found;
      if (!best || std::abs(level->metrics.score - plan.target_score) <
                       std::abs(best->metrics.score - plan.target_score)) {
        best = std::move(level);
      }
    }
    if (best || spec.min_moves <= 2)
      break;
    --spec.min_moves;
  }
  if (best)
    best = evaluate(best->board, spec, ALTERNATES);  // the chosen one with its alternates
  return best;
}

}  // namespace obb::levels
