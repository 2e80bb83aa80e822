// The layout climb: every layout it keeps is one the request allows, it never loses length, it
// comes out the same from the same seed, and it finds longer levels than the layouts it starts
// from.
#include "climb.h"

#include <gtest/gtest.h>

#include "puzzle/search.h"
#include "puzzle/solver.h"

namespace obb::levels {
namespace {

GeneratorSpec walled_spec() {
  GeneratorSpec spec;
  spec.size = 7;
  spec.pieces = 4;
  spec.barriers = 4;
  spec.style = BarrierStyle::WALLS;
  spec.min_piece_cells = 1;
  spec.max_piece_cells = 3;
  spec.max_moves = 9;
  spec.max_states = 20000;
  return spec;
}

struct Climbed {
  puzzle::Board start;
  int start_length = 0;
  puzzle::Board top;
  ClimbGrade grade;
};

Climbed climb_from_seed(std::uint64_t seed, const GeneratorSpec& spec,
                        const ClimbSettings& settings) {
  Random rng(seed);
  Climbed c;
  std::optional<ClimbGrade> grade;
  while (!grade) {
    c.start = random_layout(spec, rng);
    if (layout_fits(c.start, spec, settings.barrier_slack))
      grade = grade_layout(c.start, spec, 0, false);
  }
  c.start_length = grade->length;
  c.top = climb(c.start, spec, settings, rng, *grade);
  c.grade = *grade;
  return c;
}

TEST(Climb, KeepsTheRequestAndGainsLengthReproducibly) {
  const GeneratorSpec spec = walled_spec();
  ClimbSettings settings;
  settings.steps = 400;
  settings.target_moves = 7;
  int gained = 0;
  for (std::uint64_t seed : {3u, 11u, 29u}) {
    SCOPED_TRACE(seed);
    const Climbed c = climb_from_seed(seed, spec, settings);
    EXPECT_TRUE(layout_fits(c.top, spec, settings.barrier_slack));
    EXPECT_EQ(puzzle::search_refusal(c.top), "");
    const puzzle::SolveResult best = puzzle::solve(c.top);
    ASSERT_EQ(best.status, puzzle::SolveStatus::SOLVED);
    EXPECT_EQ(static_cast<int>(best.moves.size()), c.grade.length);
    EXPECT_GE(c.grade.length, c.start_length);
    EXPECT_LE(c.grade.length, spec.max_moves);
    EXPECT_GE(c.grade.optimal_ways, 1u);
    gained += c.grade.length > c.start_length ? 1 : 0;
    const Climbed again = climb_from_seed(seed, spec, settings);
    EXPECT_EQ(again.top, c.top);
  }
  EXPECT_GT(gained, 0) << "no climb found a longer level";
}

// Layouts the request does not allow: pieces touching, a piece in two parts, too many barrier
// cells.
TEST(Climb, LayoutFitsRefusesWhatTheRequestForbids) {
  GeneratorSpec spec = walled_spec();
  spec.pieces = 2;
  spec.barriers = 1;
  puzzle::Board ok;
  ok.size = 7;
  ok.pieces = {{1, {{0, 0}, {1, 0}}}, {2, {{4, 4}}}};
  ok.barriers = {{3, 3}};
  EXPECT_TRUE(layout_fits(ok, spec, 0));
  puzzle::Board touching = ok;
  touching.pieces[1].cells = {{2, 0}};
  EXPECT_FALSE(layout_fits(touching, spec, 0));
  puzzle::Board split = ok;
  split.pieces[0].cells = {{0, 0}, {2, 0}};
  EXPECT_FALSE(layout_fits(split, spec, 0));
  puzzle::Board walled = ok;
  walled.barriers = {{3, 3}, {6, 6}};
  EXPECT_FALSE(layout_fits(walled, spec, 0));
  EXPECT_TRUE(layout_fits(walled, spec, 1));
  puzzle::Board off = ok;
  off.barriers = {{7, 3}};
  EXPECT_FALSE(layout_fits(off, spec, 0));
}

}  // namespace
}  // namespace obb::levels
