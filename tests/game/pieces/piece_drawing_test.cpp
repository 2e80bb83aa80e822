// The draw routine of a piece as recorded draw commands: the whole-piece transform, the rim of a
// resting and a pressed piece, barriers in both drawing modes, the explode's fragments and the
// outline cache.
#include "pieces/piece_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "board/grid.h"
#include "draw_commands.h"
#include "engine/scene_tree.h"
#include "obb/color_mix.h"
#include "pieces/explode_drawing.h"
#include "pieces/polyomino.h"
#include "pieces/rim_outline.h"

namespace obb {
namespace {

using test::commands_of;

// Where each filled rectangle went, with the transform it was drawn under.
std::vector<std::pair<Rect2, Transform2D>> placed_rects(const DrawList& list) {
  std::vector<std::pair<Rect2, Transform2D>> out;
  Transform2D current;
  for (const auto& c : list.commands) {
    if (const auto* t = std::get_if<draw::SetTransform>(&c))
      current = t->transform;
    if (const auto* r = std::get_if<draw::FillRect>(&c))
      out.push_back({r->rect, current});
  }
  return out;
}

// An 8 x 8 board of 80 px cells at (40, 320), as a 720 x 1280 screen fits it.
class PieceDrawingTest : public ::testing::Test {
 protected:
  PieceDrawingTest() {
    grid.disable_screen_fitting = true;
    grid.grid_size = 8;
    grid.cell_size = 80.0;
    grid.grid_offset = {40.0, 320.0};
  }

  Polyomino& piece(const std::vector<Cell>& cells, const puzzle::PieceType& type = {}) {
    pieces.push_back(std::make_unique<Polyomino>());
    pieces.back()->initialize(cells, {}, &grid, type);
    return *pieces.back();
  }

  DrawList draw(Polyomino& p) {
    DrawList list;
    Canvas canvas(list);
    p.draw(canvas);
    return list;
  }

  Grid grid;
  std::vector<std::unique_ptr<Polyomino>> pieces;
};

TEST_F(PieceDrawingTest, MovablePieceShrinksAboutItsBoxCentreBarrierDoesNot) {
  Polyomino& p = piece({{2, 2}, {3, 2}});  // anchor (3, 2): box centre (0, 40) locally
  const DrawList list = draw(p);
  const auto& set = std::get<draw::SetTransform>(list.commands.front());
  const double k = 79.5 / 80.0;  // 0.99375
  EXPECT_DOUBLE_EQ(set.transform.a, k);
  EXPECT_DOUBLE_EQ(set.transform.d, k);
  const Vec2 pivot = set.transform.apply({0, 40});
  EXPECT_NEAR(pivot.x, 0.0, 1e-9);
  EXPECT_NEAR(pivot.y, 40.0, 1e-9);
  EXPECT_TRUE(std::get<draw::SetTransform>(list.commands.back()).transform.is_identity());

  const DrawList barrier = draw(piece({{5, 5}}, puzzle::PieceType::barrier()));
  EXPECT_TRUE(commands_of<draw::SetTransform>(barrier).empty());
}

TEST_F(PieceDrawingTest, RimLayersOfRestingAndPressedPieces) {
  struct Case {
    int grid_size;
    double inset;
    size_t layers;
  } cases[] = {{8, 3.0, 11}, {5, 3.0, 15}, {12, 3.0, 6}, {8, 9.0, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid_size);
    grid.grid_size = c.grid_size;
    Polyomino& p = piece({{1, 1}});
    p.inset_distance = c.inset;
    const auto lines = commands_of<draw::Line>(draw(p));
    EXPECT_EQ(lines.size(), 4 * c.layers);  // one line per side per layer
  }
}

TEST_F(PieceDrawingTest, SelectedBluePieceAndItsRim) {
  Polyomino& p = piece({{1, 1}});
  p.set_selected(true);
  const DrawList list = draw(p);
  const auto rects = commands_of<draw::FillRect>(list);
  ASSERT_FALSE(rects.empty());
  EXPECT_NEAR(rects[0].color.r, 0.3, 1e-12);
  EXPECT_EQ(rects[0].color.b, 1.0);
  // The rim's ring starts at the top-right corner: the first segment is the right side (shaded
  // with the light at 225 degrees), the fourth the top side (lit).
  const auto lines = commands_of<draw::Line>(list);
  EXPECT_NEAR(lines[3].color.r, 0.58, 1e-12);
  EXPECT_NEAR(lines[3].color.b, 1.0, 1e-12);
  EXPECT_NEAR(lines[0].color.r, 0.21, 1e-12);
  EXPECT_NEAR(lines[0].color.b, 0.7, 1e-12);
  EXPECT_EQ(lines[0].from, Vec2(77, 2.5));
}

TEST_F(PieceDrawingTest, BarrierOnTheLeftEdgeInBothModes) {
  Polyomino& barrier = piece({{0, 2}, {0, 3}}, puzzle::PieceType::barrier());
  ASSERT_EQ(barrier.position(), Vec2(40, 480));

  grid.gradient_type = "background";
  DrawList full = draw(barrier);
  EXPECT_TRUE(commands_of<draw::Polygon>(full).empty());  // the background shows through
  auto lines = commands_of<draw::Line>(full);
  ASSERT_EQ(lines.size(), 4u);  // top, two on the right, bottom: none along the board's edge
  for (const auto& l : lines) {
    EXPECT_FALSE(l.from.x == 0 && l.to.x == 0);
    EXPECT_EQ(l.width, 6.0);
    EXPECT_EQ(l.color, grid.grid_color);
  }

  grid.gradient_type = "linear";
  DrawList field = draw(barrier);
  const auto fills = commands_of<draw::Polygon>(field);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].color, BLACK);
  lines = commands_of<draw::Line>(field);
  ASSERT_EQ(lines.size(), 8u);  // six border lines, then two black masks
  EXPECT_EQ(lines[0].width, 6.0);
  // Along the board's edge, in the local frame: (40, 483)-(40, 563) and (40, 557)-(40, 637).
  const draw::Line& a = lines[6];
  const draw::Line& b = lines[7];
  EXPECT_EQ(a.color, BLACK);
  EXPECT_EQ(a.width, 8.0);
  const auto ends = [](const draw::Line& l) {
    return std::pair{std::min(l.from.y, l.to.y), std::max(l.from.y, l.to.y)};
  };
  std::vector<std::pair<double, double>> masks{ends(a), ends(b)};
  std::sort(masks.begin(), masks.end());
  EXPECT_EQ(masks[0], std::pair(3.0, 83.0));
  EXPECT_EQ(masks[1], std::pair(77.0, 157.0));
  EXPECT_EQ(a.from.x, 0.0);
}

TEST_F(PieceDrawingTest, PerTileModeDrawsBevelledCellsWithoutTheOutlineRim) {
  Polyomino& p = piece({{1, 1}, {2, 1}});
  p.celebration.use_per_tile_effects = true;
  p.celebration.tile_effect_rotations[{1, 1}] = 30.0;
  const DrawList list = draw(p);
  // No whole-piece transform: the rotated cell sets its own and resets it.
  const auto sets = commands_of<draw::SetTransform>(list);
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_FALSE(sets[0].transform.is_identity());
  EXPECT_EQ(commands_of<draw::Quad>(list).size(), 2u);  // one lit face per cell
  // Each cell reaches across the shared border by the inset: 74 + 3 wide.
  const auto quads = commands_of<draw::Quad>(list);
  EXPECT_DOUBLE_EQ(quads[1].points[1].x - quads[1].points[0].x, 77.0);
}

TEST_F(PieceDrawingTest, ExplodeSplitsAtItsThresholdsAndRepeatsEveryBurst) {
  SceneTree tree;
  Polyomino& p = piece({{3, 3}});
  p.celebration.use_exploding_effect = true;
  p.celebration.is_exploding_state = true;
  struct Case {
    double progress;
    size_t fragments;
  } cases[] = {{0.2, 1}, {0.21, 4}, {0.45, 4}, {0.46, 16}, {0.7, 16}, {0.71, 64}, {0.95, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    p.celebration.explosion_progress = c.progress;
    EXPECT_EQ(commands_of<draw::FillRect>(draw(p)).size(), c.fragments);
  }
  p.celebration.explosion_progress = 1.0;  // faded out
  EXPECT_TRUE(commands_of<draw::FillRect>(draw(p)).empty());
  EXPECT_DOUBLE_EQ(ExplodeDrawing::split_threshold(2), 0.7);

  // The burst is seeded per cell: the same at any time. The shake follows the clock.
  p.celebration.explosion_progress = 0.6;
  tree.frame_at(1.0);
  const DrawList first = draw(p);
  tree.frame_at(2.0);
  EXPECT_EQ(placed_rects(draw(p)), placed_rects(first));
  p.celebration.is_exploding_state = false;
  const DrawList shake_a = draw(p);
  EXPECT_EQ(placed_rects(draw(p)), placed_rects(shake_a));
  tree.frame_at(2.5);
  EXPECT_NE(placed_rects(draw(p)), placed_rects(shake_a));
}

TEST_F(PieceDrawingTest, OutlineCacheGivesWhatAFreshBuildGives) {
  const std::vector<Cell> ring{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  OutlineCache cache;
  const TileShape shape{ring, ring.front(), 80.0};
  EXPECT_EQ(cache.rim(shape, 3.0), rim_outline(shape, 3.0));
  EXPECT_EQ(cache.rim(shape, 9.0), rim_outline(shape, 9.0));
  EXPECT_EQ(cache.plain(shape), generate_polyomino_polygon(shape));
  const std::vector<Cell> moved{{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {1, 1}};
  const TileShape other{moved, moved.front(), 80.0};
  EXPECT_EQ(cache.rim(other, 9.0), rim_outline(other, 9.0));
  const std::vector<Cell> fewer{{0, 0}, {1, 0}};
  const TileShape domino{fewer, fewer.front(), 80.0};
  EXPECT_EQ(cache.plain(domino), generate_polyomino_polygon(domino));
}

}  // namespace
}  // namespace obb
