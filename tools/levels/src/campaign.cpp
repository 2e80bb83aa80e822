#include "campaign.h"

#include <array>
#include <cmath>

namespace obb::levels {
namespace {

// Layouts tried per level, and how many that meet the spec are compared against the target.
constexpr int kAttempts = 600;
constexpr int kCandidates = 4;
// Boards searched per layout: long searches are what make a campaign slow to build.
constexpr std::size_t kMaxStates = 60000;
constexpr int kAlternates = 4;

struct Row {
  int size;
  int pieces;
  int barriers;
  BarrierStyle style;
  int min_cells;
  int max_cells;
  int min_moves;
  int max_moves;
};

constexpr BarrierStyle S = BarrierStyle::kScattered;
constexpr BarrierStyle W = BarrierStyle::kWalls;
constexpr BarrierStyle C = BarrierStyle::kCorners;
constexpr BarrierStyle H = BarrierStyle::kHoles;

// Neighbouring rows differ in board, pieces or barriers so that no two levels in a row feel alike.
constexpr std::array<Row, 60> kRows{{
    // First steps: tiny boards, two or three pieces.
    {4, 2, 0, S, 1, 2, 2, 2},
    {4, 3, 0, S, 1, 1, 2, 3},
    {5, 2, 2, S, 1, 3, 2, 3},
    {5, 3, 0, S, 1, 2, 3, 3},
    {4, 3, 2, C, 1, 2, 3, 4},
    {5, 3, 2, W, 1, 3, 3, 4},
    {6, 3, 0, S, 2, 3, 3, 4},
    {5, 4, 0, S, 1, 2, 3, 5},
    {6, 3, 3, S, 1, 3, 4, 5},
    {5, 4, 2, C, 1, 2, 4, 5},
    // Barriers and a fourth piece.
    {6, 4, 2, W, 1, 2, 4, 5},
    {6, 4, 4, H, 1, 2, 4, 6},
    {7, 3, 4, S, 2, 4, 4, 6},
    {6, 5, 0, S, 1, 2, 4, 6},
    {7, 4, 4, C, 1, 3, 4, 6},
    {6, 4, 5, W, 1, 3, 5, 6},
    {7, 5, 3, S, 1, 2, 5, 7},
    {7, 4, 4, H, 2, 3, 5, 7},
    {6, 5, 3, C, 1, 2, 5, 7},
    {8, 4, 6, W, 1, 3, 5, 7},
    // Larger boards, holes, a first long chain.
    {7, 5, 5, S, 1, 2, 5, 7},
    {8, 5, 4, H, 1, 3, 5, 8},
    {7, 6, 0, S, 1, 1, 5, 8},
    {8, 4, 6, C, 2, 4, 5, 8},
    {8, 6, 5, W, 1, 2, 5, 8},
    {7, 5, 4, H, 1, 3, 5, 8},
    {8, 6, 3, S, 1, 2, 5, 8},
    {9, 5, 6, C, 1, 3, 5, 8},
    {8, 6, 8, H, 1, 2, 5, 9},
    {9, 6, 6, W, 1, 2, 5, 9},
    // Mid game: six and seven pieces among walls and holes.
    {8, 7, 4, W, 1, 2, 5, 9},
    {9, 7, 8, H, 1, 2, 5, 9},
    {8, 7, 2, S, 1, 1, 5, 9},
    {9, 6, 6, C, 2, 3, 5, 9},
    {10, 7, 8, W, 1, 2, 5, 10},
    {9, 7, 8, H, 1, 3, 5, 10},
    {10, 6, 8, S, 1, 2, 5, 10},
    {10, 7, 8, C, 1, 2, 6, 10},
    {10, 7, 8, H, 1, 2, 6, 10},
    {10, 8, 10, W, 1, 2, 5, 10},
    // Late game: boards up to 12 x 12, long chains.
    {9, 8, 8, S, 1, 1, 5, 11},
    {11, 7, 12, H, 1, 2, 6, 11},
    {10, 8, 6, S, 1, 1, 5, 11},
    {11, 7, 10, W, 1, 2, 6, 11},
    {10, 8, 10, C, 1, 2, 5, 11},
    {12, 7, 12, H, 1, 2, 6, 11},
    {10, 8, 12, W, 1, 2, 5, 11},
    {11, 8, 8, S, 1, 1, 5, 11},
    {11, 7, 10, C, 1, 2, 6, 11},
    {12, 8, 16, H, 1, 2, 5, 12},
    // The finale.
    {10, 7, 10, W, 1, 2, 6, 12},
    {11, 8, 12, H, 1, 2, 5, 12},
    {9, 9, 6, S, 1, 1, 5, 12},
    {12, 7, 12, C, 1, 2, 6, 12},
    {10, 8, 10, W, 1, 2, 5, 12},
    {11, 7, 16, H, 1, 2, 6, 12},
    {10, 9, 6, S, 1, 1, 5, 12},
    {12, 7, 14, W, 1, 2, 6, 13},
    {10, 8, 12, H, 1, 2, 5, 13},
    {12, 8, 10, C, 1, 2, 5, 13},
}};

GeneratorSpec spec_of(const Row& r) {
  GeneratorSpec s;
  s.size = r.size;
  s.pieces = r.pieces;
  s.barriers = r.barriers;
  s.style = r.style;
  s.min_piece_cells = r.min_cells;
  s.max_piece_cells = r.max_cells;
  s.min_moves = r.min_moves;
  s.max_moves = r.max_moves;
  s.max_states = kMaxStates;
  return s;
}

}  // namespace

LevelPlan tutorial_plan() {
  LevelPlan plan;
  plan.spec = spec_of({5, 3, 1, S, 1, 2, 4, 4});
  plan.target_score = 0.0;
  plan.seed = 0x0bb0'0000;
  return plan;
}

std::vector<LevelPlan> campaign_plan() {
  std::vector<LevelPlan> plans;
  const double last = static_cast<double>(kRows.size() - 1);
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    LevelPlan plan;
    plan.spec = spec_of(kRows[i]);
    // From half a star to the top of the scale, rising a little faster at the start.
    plan.target_score = 0.5 + 4.6 * std::pow(static_cast<double>(i) / last, 0.85);
    plan.seed = 0x0bb0'0000 + 7919 * (i + 1);
    plans.push_back(plan);
  }
  return plans;
}

std::optional<GeneratedLevel> build_level(const LevelPlan& plan) {
  Random rng(plan.seed);
  GeneratorSpec spec = plan.spec;
  std::optional<GeneratedLevel> best;
  // When no layout is long enough, one move fewer is asked for, down to two.
  while (true) {
    int found = 0;
    for (int a = 0; a < kAttempts && found < kCandidates; ++a) {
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
    best = evaluate(best->board, spec, kAlternates);  // the chosen one with its alternates
  return best;
}

}  // namespace obb::levels
