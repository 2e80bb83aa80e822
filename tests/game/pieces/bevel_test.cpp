#include "pieces/bevel.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "draw_commands.h"
#include "obb/color_mix.h"

namespace obb {
namespace {

using test::commands_of;

void expect_color(Color c, double r, double g, double b) {
  EXPECT_NEAR(c.r, r, 1e-9);
  EXPECT_NEAR(c.g, g, 1e-9);
  EXPECT_NEAR(c.b, b, 1e-9);
}

const Color LIT{1, 0, 0, 1};
const Color SHADED{0, 0, 1, 1};
const Color DISPLAY{0, 1, 0, 1};

// The lines of the rim drawn along an outline in the colours above.
std::vector<draw::Line> rim_lines(const OutlinePath& outline, const BevelStyle& style) {
  DrawList list;
  Canvas canvas(list);
  draw_pseudo_3d_outline(canvas, make_ring(outline), DISPLAY, LIT, SHADED, style, {});
  return commands_of<draw::Line>(list);
}

TEST(Bevel, LayerTableFollowsBoardSize) {
  const std::pair<int, int> table[] = {{3, 15}, {5, 15}, {6, 14}, {7, 12}, {8, 11},
                                       {9, 10}, {10, 9}, {11, 7}, {12, 6}, {30, 6}};
  for (auto [g, layers] : table)
    EXPECT_EQ(get_dynamic_bevel_layers(g), layers) << "g=" << g;
  EXPECT_EQ(get_dynamic_bevel_layers(std::nullopt), 15);
}

TEST(Bevel, SelectedBlueRimColours) {
  const Color shown = blend({0, 0, 1, 1}, WHITE, 0.3);
  expect_color(shown, 0.3, 0.3, 1.0);
  expect_color(blend(shown, WHITE, 0.4), 0.58, 0.58, 1.0);
  expect_color(blend(shown, BLACK, 0.3), 0.21, 0.21, 0.7);
}

TEST(Bevel, LShapeLayerFiveMitresAtConvexAndConcaveCorners) {
  const OutlinePath inset{{3, 80},   {3, 3},     {77, 3},   {77, 83},
                          {157, 83}, {157, 157}, {80, 157}, {3, 157}};
  BevelStyle style;
  style.layers = 6;
  const auto lines = rim_lines(inset, style);
  ASSERT_EQ(lines.size(), 6u * 8u);
  // Layer 5's segments 1..3 (layers are emitted in order, eight segments each) run from (8, 8)
  // to (72, 8), on to (72, 88) past the concave corner and on to (152, 88); each corner's 1 px
  // square belongs to the line leaving it, which starts half a pixel back, while the line
  // arriving stops half a pixel short.
  const draw::Line* layer5 = &lines[5 * 8];
  EXPECT_EQ(layer5[1].from, Vec2(7.5, 8));
  EXPECT_EQ(layer5[1].to, Vec2(71.5, 8));
  EXPECT_EQ(layer5[1].color, LIT);
  EXPECT_EQ(layer5[2].from, Vec2(72, 7.5));
  EXPECT_EQ(layer5[2].to, Vec2(72, 87.5));
  EXPECT_EQ(layer5[2].color, SHADED);
  EXPECT_EQ(layer5[3].from, Vec2(71.5, 88));
  EXPECT_EQ(layer5[3].to, Vec2(151.5, 88));
  EXPECT_EQ(layer5[3].color, LIT);
  for (const auto& l : lines)
    EXPECT_EQ(l.width, 1.0);
}

TEST(Bevel, RestingPieceOnEightByEightHasElevenLinesPerSide) {
  const OutlinePath cell{{3, 3}, {77, 3}, {77, 77}, {3, 77}};
  BevelStyle style;
  style.layers = get_dynamic_bevel_layers(8);
  const auto lines = rim_lines(cell, style);
  ASSERT_EQ(lines.size(), 44u);
  // The innermost top line sits 10 px below the outline and is shortened 10 px at both ends (and
  // moved half a pixel back over the corner square it owns).
  EXPECT_EQ(lines[40].from, Vec2(12.5, 13));
  EXPECT_EQ(lines[40].to, Vec2(66.5, 13));
}

TEST(Bevel, ZeroInsetRingHasNoKinkAtFirstVertex) {
  // The pass-through path still carries its closing repeat; the ring drops it.
  const OutlinePath closed{{0, 80}, {0, 0}, {80, 0}, {80, 80}, {0, 80}};
  const OutlinePath ring = make_ring(closed);
  ASSERT_EQ(ring.size(), 5u);
  const auto adjust = calculate_corner_adjustments(ring, 4, {}, 1.0);
  for (double a : adjust)
    EXPECT_DOUBLE_EQ(a, 4.0);  // four convex corners, no straight runs
}

TEST(Bevel, CornerAdjustmentsByKind) {
  // Convex, straight, concave and junction vertices of a clockwise ring.
  const OutlinePath ring =
      make_ring({{0, 0}, {80, 0}, {160, 0}, {160, 80}, {80, 80}, {80, 160}, {0, 160}});
  const auto adjust = calculate_corner_adjustments(ring, 3, {5}, 1.0);
  EXPECT_DOUBLE_EQ(adjust[0], 3.0);                                        // convex
  EXPECT_DOUBLE_EQ(adjust[1], 0.0);                                        // straight
  EXPECT_NEAR(adjust[4], -3.0, 1e-9);                                      // concave, right angle
  EXPECT_DOUBLE_EQ(adjust[5], 3.0);                                        // listed as a junction
  EXPECT_EQ(calculate_corner_adjustments(ring, 3, {}, 1.0, 2.0)[0], 6.0);  // width override
}

TEST(Bevel, HoleWallsLitBelowShadedLeft) {
  // The inset hole of the ring of eight, counter-clockwise.
  const OutlinePath hole{{77, 163}, {163, 163}, {163, 77}, {77, 77}};
  BevelStyle style;
  style.layers = 1;
  const auto lines = rim_lines(hole, style);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].color, LIT);     // bottom wall: body below
  EXPECT_EQ(lines[1].color, LIT);     // right wall: faces the light
  EXPECT_EQ(lines[2].color, SHADED);  // top wall: body above
  EXPECT_EQ(lines[3].color, SHADED);  // left wall: body left
}

TEST(Bevel, SoftBevelFadesInwards) {
  const OutlinePath cell{{0, 0}, {80, 0}, {80, 80}, {0, 80}};
  BevelStyle style;
  style.layers = 2;
  style.hard_bevel = false;
  const auto lines = rim_lines(cell, style);
  ASSERT_EQ(lines.size(), 8u);
  // Layer 0: f = 1, towards the display colour by 0.2; layer 1: f = 0.5, by 0.6.
  expect_color(lines[0].color, 0.8, 0.2, 0.0);
  expect_color(lines[4].color, 0.4, 0.6, 0.0);
}

TEST(Bevel, NarrowTileThinsItsRim) {
  BevelStyle style;
  style.layers = 11;
  style.piece_size = 80.0;
  DrawList list;
  Canvas canvas(list);
  draw_tile_with_bevel(canvas, {{9, 9}, {62, 62}}, DISPLAY, std::nullopt, std::nullopt, 1.0, style);
  ASSERT_TRUE(std::holds_alternative<draw::FillRect>(list.commands[0]));
  const auto lines = commands_of<draw::Line>(list);
  ASSERT_EQ(lines.size(), 8u * 4u);
  EXPECT_DOUBLE_EQ(lines[0].width, 0.775);
  EXPECT_EQ(lines[0].color, blend(DISPLAY, WHITE, 0.4));  // top lit
  EXPECT_EQ(lines[2].color, blend(DISPLAY, BLACK, 0.3));  // bottom shaded

  DrawList fragment;
  Canvas fragment_canvas(fragment);
  draw_tile_with_bevel(fragment_canvas, {{0, 0}, {40, 40}}, DISPLAY, std::nullopt, std::nullopt,
                       0.85, style);
  EXPECT_EQ(commands_of<draw::Line>(fragment).size(), 9u * 4u);  // whole part of 11 x 0.85
}

TEST(Bevel, LitFaceWithGlobalCentreHasNoRim) {
  BevelStyle style;
  DrawList list;
  Canvas canvas(list);
  draw_tile_with_bevel(canvas, {{0, 0}, {80, 80}}, {0.5, 0.5, 0.5, 1}, 225.0, Vec2{40, 40}, 1.0,
                       style);
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& quad = std::get<draw::Quad>(list.commands[0]);
  // Top-left faces the light: q = ((-40,-40) . L) / 240 = 0.2357 -> lighter.
  const double q = 40.0 * std::sqrt(2.0) / 240.0;
  expect_color(quad.colors[0], 0.5 + 0.5 * 0.4 * q, 0.5 + 0.5 * 0.4 * q, 0.5 + 0.5 * 0.4 * q);
  expect_color(quad.colors[2], 0.5 - 0.5 * 0.3 * q, 0.5 - 0.5 * 0.3 * q, 0.5 - 0.5 * 0.3 * q);
  expect_color(quad.colors[1], 0.5, 0.5, 0.5);  // across the light
}

}  // namespace
}  // namespace obb
