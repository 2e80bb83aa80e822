// The completion effects on the scene tree's clock: what each writes while it runs, its end state
// and its cleanup time, and the fixed rotation the solves step through.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/scene_tree.h"
#include "pieces/celebration_rotation.h"
#include "pieces/polyomino.h"

namespace obb {
namespace {

using Effect = Polyomino::EffectType;
using Mode = Polyomino::ApplicationMode;

// A piece in a tree whose clock counts whole frames of 1/60 s, like the headless runs.
class CelebrationTest : public ::testing::Test {
 protected:
  // The tree's root takes ownership of the piece and the fixture keeps only a raw pointer, so
  // piece is valid for as long as tree lives. The body runs after the member initialisers, which
  // is why cells, declared below, is already filled here.
  CelebrationTest() {
    piece = tree.root()->add_child(std::make_unique<Polyomino>());
    piece->initialize(cells, {}, nullptr);
    piece->piece_color = {0, 0, 1, 1};
  }

  // Seconds count from the start of the tree's clock, not from the last call: after
  // run_until(0.5), run_until(0.4) advances nothing. Rounding keeps a product such as 5.8 * 60 on
  // frame 348 even when it comes out slightly off a whole number.
  void run_until(double seconds) {
    const auto last = static_cast<std::uint64_t>(std::llround(seconds * 60.0));
    // Every frame in between is played, as the effects advance with the tree. Each time is
    // computed afresh from the tick, so no error builds up over hundreds of frames, and the first
    // frame is at 1/60 s, not 0.
    while (tick < last)
      tree.frame_at(static_cast<double>(++tick) / 60.0);
  }

  SceneTree tree;
  std::uint64_t tick = 0;
  // This is the order handed to initialize, not the order the piece keeps: its tiles list starts
  // with (1, 0). The sweep over EFFECTS builds its pieces from the same four cells.
  std::vector<Cell> cells{{0, 0}, {1, 0}, {2, 0}, {1, 1}};
  Polyomino* piece = nullptr;
};

TEST(CelebrationRotation, FifteenEntriesEveryEffectInBothModesButTheExplode) {
  std::set<std::pair<int, int>> seen;
  for (const CelebrationEntry& e : CELEBRATION_ROTATION)
    seen.insert({static_cast<int>(e.effect), static_cast<int>(e.mode)});
  // The set drops repeated pairs, so the count proves fifteen distinct ones: eight effects in two
  // modes make 16, less the staggered explode.
  EXPECT_EQ(seen.size(), 15u);
  EXPECT_FALSE(
      seen.count({static_cast<int>(Effect::EXPLODE), static_cast<int>(Mode::PER_TILE_STAGGERED)}));
  EXPECT_EQ(celebration_for_index(0).effect, Effect::RACE);
  EXPECT_EQ(celebration_for_index(7).effect, Effect::EXPLODE);
  EXPECT_EQ(celebration_for_index(14).mode, Mode::PER_TILE_STAGGERED);
  // The index wraps round the table: 15 lands on entry 0 again.
  EXPECT_EQ(celebration_for_index(15).effect, Effect::RACE);  // the sixteenth solve
  EXPECT_EQ(celebration_for_index(15).mode, Mode::WHOLE_PIECE);
}

TEST_F(CelebrationTest, EntryDullsTheColourAndLiftsThePiece) {
  piece->animate_level_completion_modular(Effect::SPIN);
  EXPECT_TRUE(piece->celebration.is_celebrating);
  // The colour from before the effect is kept aside, while the display colour already differs on
  // the same call, before any frame has run.
  EXPECT_EQ(piece->celebration.original_color, Color(0, 0, 1, 1));
  EXPECT_EQ(piece->get_display_color(), Color(0.8, 0.8, 0.4, 1));
  EXPECT_EQ(piece->z_index(), 150);

  // A second call resets the values of the first effect and starts the new one.
  run_until(0.5);
  // The spin is still running at 0.5 s. This entry accepts a call during a celebration and starts
  // over, unlike animate_level_completion, which ignores it.
  piece->animate_level_completion_modular(Effect::EXPLODE, Mode::PER_TILE_STAGGERED);
  EXPECT_TRUE(piece->celebration.use_per_tile_effects);
  EXPECT_FALSE(piece->celebration.use_exploding_effect);  // the explode has no per-tile form
  EXPECT_EQ(piece->z_index(), 150);
}

// The two exceptions differ: a barrier does not even become celebrating through either entry,
// while a splash piece does, but its values stay at rest.
TEST_F(CelebrationTest, BarriersAndTitlePiecesStartNoEffect) {
  Polyomino* barrier = tree.root()->add_child(std::make_unique<Polyomino>());
  barrier->initialize({{5, 5}}, {}, nullptr, puzzle::PieceType::barrier());
  barrier->animate_level_completion_modular(Effect::BOUNCE);
  barrier->animate_level_completion(0);
  EXPECT_FALSE(barrier->celebration.is_celebrating);

  piece->is_splash_piece = true;
  piece->animate_level_completion(0);
  // A whole-piece bounce stands at its first peak at 0.4 s, with an inset of -16, so a resting 3.0
  // at this moment rules one out.
  run_until(0.4);
  EXPECT_TRUE(piece->celebration.is_celebrating);
  EXPECT_EQ(piece->inset_distance, 3.0);  // no bounce
  EXPECT_EQ(piece->z_index(), 0);         // the legacy entry keeps the layer
}

TEST_F(CelebrationTest, LegacyEntryRunsOnceAndMapsItsIndex) {
  piece->animate_level_completion(6 + 7);  // whole-piece light spin
  EXPECT_TRUE(piece->celebration.use_light_spin_effect);
  piece->animate_level_completion(0);  // already celebrating: nothing
  // Had the second call started a bounce, the inset would read -16 at 0.4 s. The light spin then
  // still ends at its own time, 5.8 s, so the ignored call did not restart it either.
  run_until(0.4);
  EXPECT_EQ(piece->inset_distance, 3.0);
  run_until(5.8);
  EXPECT_FALSE(piece->celebration.use_light_spin_effect);
  EXPECT_EQ(piece->celebration.effect_light_angle, 225.0);
}

// The time is in seconds since the effect began. Within a case the times must ascend, because the
// clock only runs forward: an earlier time after a later one would be checked at the later frame.
struct Checkpoint {
  double at;
  std::function<void(const Polyomino&)> check;
};

// The name only labels failures through SCOPED_TRACE. The last checkpoint of a case looks at the
// values the effect leaves behind.
struct EffectCase {
  const char* name;
  Effect effect;
  Mode mode;
  std::vector<Checkpoint> checkpoints;
};

// Cells in `tiles` order: (1, 0) first, then (0, 0), (2, 0), (1, 1); their stagger grows with it.
const EffectCase EFFECTS[] = {
    {"whole light spin",
     Effect::LIGHT_SPIN,
     Mode::WHOLE_PIECE,
     {{0.35,
       [](const Polyomino& p) { EXPECT_NEAR(p.celebration.effect_light_angle, 405.0, 1e-9); }},
      {5.75, [](const Polyomino& p) { EXPECT_TRUE(p.celebration.use_light_spin_effect); }},
      {5.8,
       [](const Polyomino& p) {
         // Frame 345 (5.75 s) still has the flag and frame 348 (5.8 s) does not, which pins the
         // cleanup to three frames. The angle returns to the 225 it started from; 405 at 0.35 s
         // was half a turn further.
         EXPECT_FALSE(p.celebration.use_light_spin_effect);
         EXPECT_EQ(p.celebration.effect_light_angle, 225.0);
       }}}},
    {"whole bounce",
     Effect::BOUNCE,
     Mode::WHOLE_PIECE,
     {{0.4, [](const Polyomino& p) { EXPECT_EQ(p.inset_distance, -16.0); }},
      {0.6, [](const Polyomino& p) { EXPECT_EQ(p.inset_distance, 8.0); }},
      {2.4, [](const Polyomino& p) { EXPECT_EQ(p.inset_distance, -16.0); }},
      {6.0, [](const Polyomino& p) { EXPECT_EQ(p.inset_distance, 3.0); }}}},
    {"whole stretch",
     Effect::STRETCH,
     Mode::WHOLE_PIECE,
     {{0.4,
       [](const Polyomino& p) {
         // The two scales are reciprocal, 1.45 and about 0.69, so the stretched piece keeps its
         // area. At 1.3 s the axes have changed places.
         EXPECT_EQ(p.celebration.effect_scale_x, 1.45);
         EXPECT_DOUBLE_EQ(p.celebration.effect_scale_y, 1.0 / 1.45);
       }},
      {1.3, [](const Polyomino& p) { EXPECT_EQ(p.celebration.effect_scale_y, 1.45); }},
      {6.6,
       [](const Polyomino& p) {
         EXPECT_EQ(p.celebration.effect_scale_x, 1.0);
         EXPECT_EQ(p.celebration.effect_scale_y, 1.0);
       }}}},
    {"whole spin",
     Effect::SPIN,
     Mode::WHOLE_PIECE,
     {{0.8, [](const Polyomino& p) { EXPECT_EQ(p.celebration.effect_rotation, 380.0); }},
      {1.3, [](const Polyomino& p) { EXPECT_EQ(p.celebration.effect_rotation, 0.0); }},
      {3.0, [](const Polyomino& p) { EXPECT_EQ(p.celebration.effect_rotation, 380.0); }},
      {6.6, [](const Polyomino& p) { EXPECT_EQ(p.celebration.effect_rotation, 0.0); }}}},
    {"whole orbit",
     Effect::ORBIT,
     Mode::WHOLE_PIECE,
     {{0.8,
       [](const Polyomino& p) {
         // Spin and orbit both write effect_rotation, so the flag is what tells them apart. 380 is
         // a full turn plus an overshoot of 20 degrees.
         EXPECT_TRUE(p.celebration.use_orbit_effect);
         EXPECT_EQ(p.celebration.effect_rotation, 380.0);
       }},
      {6.55, [](const Polyomino& p) { EXPECT_TRUE(p.celebration.use_orbit_effect); }},
      {6.6, [](const Polyomino& p) { EXPECT_FALSE(p.celebration.use_orbit_effect); }}}},
    {"whole colour flicker",
     Effect::COLOR_FLICKER,
     Mode::WHOLE_PIECE,
     {{0.05,
       [](const Polyomino& p) { EXPECT_NE(p.look.celebration_color, Color(0.8, 0.8, 0.4, 1)); }},
      {6.2,
       [](const Polyomino& p) { EXPECT_EQ(p.look.celebration_color, Color(0.8, 0.8, 0.4, 1)); }}}},
    {"whole race",
     Effect::RACE,
     Mode::WHOLE_PIECE,
     // Position x 0, screen 720, cells of 70 px: right = 720 + 350, left = -350.
     {{0.25, [](const Polyomino& p) { EXPECT_EQ(p.celebration.effect_translation.x, -50.0); }},
      {0.65, [](const Polyomino& p) { EXPECT_EQ(p.celebration.effect_translation.x, -350.0); }},
      {1.15, [](const Polyomino& p) { EXPECT_EQ(p.celebration.effect_translation.x, 0.0); }},
      {4.2, [](const Polyomino& p) { EXPECT_EQ(p.celebration.effect_translation, Vec2()); }}}},
    {"whole explode",
     Effect::EXPLODE,
     Mode::WHOLE_PIECE,
     {{0.2,
       [](const Polyomino& p) {
         // The two flags cover different spans: use_exploding_effect holds for the whole effect up
         // to 11 s, is_exploding_state only for a part of it, set by 1.0 s and cleared by 3.8 s.
         EXPECT_TRUE(p.celebration.use_exploding_effect);
         EXPECT_FALSE(p.celebration.is_exploding_state);
       }},
      {1.0, [](const Polyomino& p) { EXPECT_TRUE(p.celebration.is_exploding_state); }},
      {3.6, [](const Polyomino& p) { EXPECT_EQ(p.celebration.explosion_progress, 1.0); }},
      {3.8, [](const Polyomino& p) { EXPECT_FALSE(p.celebration.is_exploding_state); }},
      {10.95, [](const Polyomino& p) { EXPECT_TRUE(p.celebration.use_exploding_effect); }},
      {11.0,
       [](const Polyomino& p) {
         EXPECT_FALSE(p.celebration.use_exploding_effect);
         EXPECT_EQ(p.celebration.explosion_progress, 0.0);
       }}}},
    {"per-tile light spin",
     Effect::LIGHT_SPIN,
     Mode::PER_TILE_STAGGERED,
     {{0.35,
       [](const Polyomino& p) {
         // Without the size check an empty map would pass, since the loop would test nothing. A
         // failed ASSERT here leaves only this lambda; the later checkpoints still run.
         ASSERT_EQ(p.celebration.tile_light_angles.size(), 4u);
         for (const auto& [cell, angle] : p.celebration.tile_light_angles)
           EXPECT_NEAR(angle, 405.0, 1e-9);
       }},
      {5.8,
       [](const Polyomino& p) {
         EXPECT_FALSE(p.celebration.use_per_tile_effects);
         EXPECT_TRUE(p.celebration.tile_light_angles.empty());
       }}}},
    {"per-tile bounce",
     Effect::BOUNCE,
     Mode::PER_TILE_STAGGERED,
     {{0.4,
       [](const Polyomino& p) {
         // The lookup with at() throws when the cell has no entry, so it also proves the map was
         // filled. The staggered bounce goes to -18, past the -16 of the whole piece.
         EXPECT_EQ(p.celebration.tile_effect_insets.at({1, 0}), -18.0);  // index 0: no delay
         EXPECT_LT(p.celebration.tile_effect_insets.at({0, 0}), 0.0);    // index 1: 0.05 s behind
       }},
      {0.65,
       [](const Polyomino& p) {
         // 0.65 s less the delay of 0.05 s is 0.6 s of this cell's own time, where the whole-piece
         // bounce also reads 8.
         EXPECT_EQ(p.celebration.tile_effect_insets.at({0, 0}), 8.0);
       }},
      // The delay comes once: the second round of index 1 peaks 2 s after its first.
      {2.45,
       [](const Polyomino& p) {
         // 0.05 + 0.4 + 2.0 = 2.45. A delay repeated in each round would put this peak at 2.5 s
         // instead.
         EXPECT_EQ(p.celebration.tile_effect_insets.at({0, 0}), -18.0);
       }},
      {7.25, [](const Polyomino& p) { EXPECT_TRUE(p.celebration.use_per_tile_effects); }},
      {7.3,
       [](const Polyomino& p) {
         EXPECT_FALSE(p.celebration.use_per_tile_effects);
         EXPECT_TRUE(p.celebration.tile_effect_insets.empty());
       }}}},
    {"per-tile stretch",
     Effect::STRETCH,
     Mode::PER_TILE_STAGGERED,
     {{0.4,
       [](const Polyomino& p) {
         // Odd and even refer to x + y: (1, 0) gives 1 and stretches upright first, (0, 0) gives 0
         // and stretches sideways first, so neighbours move against each other.
         EXPECT_EQ(p.celebration.tile_effect_scales_y.at({1, 0}),
                   1.55);  // odd cell: vertical first
       }},
      {0.45,
       [](const Polyomino& p) {
         EXPECT_EQ(p.celebration.tile_effect_scales_x.at({0, 0}),
                   1.55);  // even cell, 0.05 s behind
       }},
      // The delay repeats: a round of index 1 lasts 2.25 s and starts with its delay again.
      {2.25 + 0.05 + 0.4,
       [](const Polyomino& p) {
         // The second round starts at 2.25 s, waits 0.05 s and peaks 0.4 s later, at 2.7 s. With a
         // single delay the rounds would last 2.2 s and the peak would come at 2.65 s.
         EXPECT_NEAR(p.celebration.tile_effect_scales_x.at({0, 0}), 1.55, 1e-9);
       }},
      {7.8,
       [](const Polyomino& p) {
         EXPECT_FALSE(p.celebration.use_per_tile_effects);
         EXPECT_TRUE(p.celebration.tile_effect_scales_x.empty());
         EXPECT_TRUE(p.celebration.tile_effect_scales_y.empty());
       }}}},
    {"per-tile spin",
     Effect::SPIN,
     Mode::PER_TILE_STAGGERED,
     {{0.95,
       [](const Polyomino& p) {
         // Cell (1, 1) has index 3, so it runs 3 * 0.05 = 0.15 s late and reaches at 0.95 s what
         // index 0 reaches at 0.8 s.
         EXPECT_EQ(p.celebration.tile_effect_rotations.at({1, 1}), 380.0);
       }},
      {7.85, [](const Polyomino& p) { EXPECT_TRUE(p.celebration.use_per_tile_effects); }},
      {7.9,
       [](const Polyomino& p) {
         EXPECT_FALSE(p.celebration.use_per_tile_effects);
         EXPECT_TRUE(p.celebration.tile_effect_rotations.empty());
       }}}},
    {"per-tile orbit",
     Effect::ORBIT,
     Mode::PER_TILE_STAGGERED,
     {{0.8,
       [](const Polyomino& p) {
         // A full turn plus 20 degrees about the screen centre.
         EXPECT_NEAR(p.celebration.tile_effect_rotations.at({1, 0}), 380.0, 1e-9);
         // The 20 degrees beyond the full turn leave the cell away from its own place, so the
         // offset cannot be zero here; by 1.2 s it has swung back.
         const Vec2 off = p.celebration.tile_draw_offsets.at({1, 0});
         EXPECT_GT(off.length(), 1.0);
       }},
      {1.2,
       [](const Polyomino& p) {
         EXPECT_NEAR(p.celebration.tile_draw_offsets.at({1, 0}).length(), 0.0, 1e-6);
       }},
      {7.9,
       [](const Polyomino& p) {
         // The orbit writes two maps, offsets and rotations, and both must be emptied, or a cell
         // would stay displaced or turned after the effect.
         EXPECT_FALSE(p.celebration.use_per_tile_effects);
         EXPECT_TRUE(p.celebration.tile_draw_offsets.empty());
         EXPECT_TRUE(p.celebration.tile_effect_rotations.empty());
       }}}},
    {"per-tile colour flicker",
     Effect::COLOR_FLICKER,
     Mode::PER_TILE_STAGGERED,
     {{0.05,
       [](const Polyomino& p) {
         EXPECT_TRUE(p.celebration.use_pixelated_effect);
         // Three frames in, each of the four cells has a colour of its own entry. The colours
         // themselves are not checked, only that they exist and are gone at 6.2 s.
         EXPECT_EQ(p.celebration.tile_color_variations.size(), 4u);
       }},
      {6.2,
       [](const Polyomino& p) {
         EXPECT_FALSE(p.celebration.use_pixelated_effect);
         EXPECT_FALSE(p.celebration.use_per_tile_effects);
         EXPECT_TRUE(p.celebration.tile_color_variations.empty());
       }}}},
    {"per-tile race",
     Effect::RACE,
     Mode::PER_TILE_STAGGERED,
     // Cell (1, 0) at x 0: right = 720 + 140, left = -140; cell (0, 0) is 0.04 s behind.
     {{0.25,
       [](const Polyomino& p) {
         EXPECT_EQ(p.celebration.tile_draw_offsets.at({1, 0}).x, -50.0);
         const double behind = p.celebration.tile_draw_offsets.at({0, 0}).x;
         // Both bounds are strict: -50 would mean the cell has no delay, 0 that it has not set off
         // yet.
         EXPECT_GT(behind, -50.0);
         EXPECT_LT(behind, 0.0);
       }},
      {0.65,
       [](const Polyomino& p) {
         // The left limit here is two cells of 70 px, against five for the whole piece, hence -140
         // and not -350.
         EXPECT_EQ(p.celebration.tile_draw_offsets.at({1, 0}).x, -140.0);
       }},
      {5.5,
       [](const Polyomino& p) {
         EXPECT_FALSE(p.celebration.use_per_tile_effects);
         EXPECT_TRUE(p.celebration.tile_draw_offsets.empty());
       }}}},
};

// Each case gets a fresh tree, clock and piece, so nothing left by one effect can hide a missing
// write or cleanup in the next. The fixture's own tree stays idle and only its cells are used.
TEST_F(CelebrationTest, EveryEffectWritesItsValuesAndCleansUpOnTime) {
  for (const EffectCase& c : EFFECTS) {
    SCOPED_TRACE(c.name);
    SceneTree local;
    std::uint64_t t = 0;
    Polyomino* p = local.root()->add_child(std::make_unique<Polyomino>());
    p->initialize(cells, {}, nullptr);
    // The staggered checkpoints rest on (1, 0) having index 0. If the tile order changed, their
    // delays would belong to other cells, so the test stops here instead of failing in many
    // places.
    ASSERT_EQ(p->tiles.front(), Cell(1, 0));
    p->animate_level_completion_modular(c.effect, c.mode);
    for (const Checkpoint& cp : c.checkpoints) {
      SCOPED_TRACE(cp.at);
      // The same stepping as run_until, which drives only the fixture's tree. The tick carries
      // over from checkpoint to checkpoint, so one run of the effect passes through all of them.
      const auto last = static_cast<std::uint64_t>(std::llround(cp.at * 60.0));
      while (t < last)
        local.frame_at(static_cast<double>(++t) / 60.0);
      cp.check(*p);
    }
    EXPECT_TRUE(p->celebration.is_celebrating);  // the colour stays after the effect
  }
}

}  // namespace
}  // namespace obb
