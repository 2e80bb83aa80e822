// The board's animated background as the scene runs it: the per-frame update of each type, the
// colour adaptation to the owner's piece colours, the solved palette and its rotation speed, the
// layers of both drawing modes and the masking overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <variant>

#include "board/board_owner.h"
#include "board/grid.h"
#include "board/masking_overlay.h"
#include "color_expect.h"
#include "engine/scene_tree.h"
#include "obb/color_mix.h"

namespace obb {
namespace {

template <class T>
size_t count_of(const DrawList& list) {
  size_t n = 0;
  for (const auto& c : list.commands)
    n += std::holds_alternative<T>(c) ? 1 : 0;
  return n;
}

using test::expect_rgb;

// A parent that owns a board, like the controller: it hands over its pieces' colours and barrier
// cells as values.
class Owner : public CanvasItem, public BoardOwner {
 public:
  Owner() : CanvasItem("Owner") {}
  std::vector<Color> get_movable_piece_colors() const override { return colors; }
  std::vector<Cell> get_barrier_cells() const override { return barriers; }
  void place_pieces_on_board() override { ++placings; }
  void update_masking_overlay() override {}
  void update_hud_layout() override {}
  std::vector<Color> colors;
  std::vector<Cell> barriers;
  int placings = 0;
};

class BackgroundTest : public ::testing::Test {
 protected:
  BackgroundTest() {
    owner = tree.root()->add_child(std::make_unique<Owner>());
    grid = owner->add_child(std::make_unique<Grid>());
    grid->set_owner(owner);
    run_frames(1);  // the first fit: 80 px cells at (40, 320)
  }

  void add_barrier(const std::vector<Cell>& cells) {
    owner->barriers.insert(owner->barriers.end(), cells.begin(), cells.end());
  }

  void run_frames(int n) {
    for (int i = 0; i < n; ++i)
      tree.frame_at(static_cast<double>(++tick) / 60.0);
  }

  DrawList draw_board() {
    DrawList list;
    Canvas canvas(list);
    grid->draw(canvas);
    return list;
  }

  SceneTree tree;
  std::uint64_t tick = 0;
  Owner* owner = nullptr;
  Grid* grid = nullptr;
};

TEST_F(BackgroundTest, EachTypeAnimatesItsClockAndAngle) {
  struct Case {
    const char* type;
    bool turns;
    bool clock;
  } cases[] = {{"background", true, true}, {"mesh", false, true},    {"solid", false, false},
               {"linear", true, true},     {"diagonal", true, true}, {"wavy", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Background bg;
    bg.initialize();
    bg.process(0.5, c.type, true);
    EXPECT_DOUBLE_EQ(bg.current_gradient_angle, c.turns ? 46.0 : 45.0);
    EXPECT_DOUBLE_EQ(bg.animation_time, c.clock ? 0.5 : 0.0);
  }
  Background off;
  off.initialize();
  EXPECT_FALSE(off.process(0.5, "background", false));
  EXPECT_EQ(off.animation_time, 0.0);

  // The angle wraps once it reaches a full turn.
  Background wrap;
  wrap.initialize();
  wrap.current_gradient_angle = 359.5;
  wrap.process(0.5, "background", true);
  EXPECT_DOUBLE_EQ(wrap.current_gradient_angle, 0.5);
}

TEST_F(BackgroundTest, ColoursApproachTheirTargetsAndNeverOvershoot) {
  Background bg;
  bg.initialize();
  bg.target_dark_color = {0.1, 0.05, 0.25, 1};
  EXPECT_TRUE(bg.process(0.25, "background", true));
  // k = 0.8 x 0.25 = 0.2 of the way.
  expect_rgb(bg.current_dark_color, 0.14, 0.09, 0.21, 1e-12);
  // A 3 s stall: k would be 2.4; the colour lands on its target.
  bg.process(3.0, "background", true);
  EXPECT_EQ(bg.current_dark_color, bg.target_dark_color);
  bg.process(3.0, "solid", true);
  EXPECT_EQ(bg.current_dark_color, bg.target_dark_color);

  // "solid" asks for a redraw only while a colour still moves by more than 0.001.
  Background solid;
  solid.initialize();
  EXPECT_FALSE(solid.process(1.0 / 60, "solid", true));
  solid.target_light_color = {0.4, 0.1, 0.6, 1};
  EXPECT_TRUE(solid.process(1.0 / 60, "solid", true));
}

TEST_F(BackgroundTest, AdaptationFollowsTheOwnersPieceColors) {
  owner->colors = {{1, 0, 0, 1}};
  add_barrier({{4, 4}});
  grid->trigger_color_adaptation();
  expect_rgb(grid->background.target_dark_color, 0.1439, 0.2055, 0.2055);
  expect_rgb(grid->background.target_light_color, 0.4059, 0.5138, 0.5138);
  // Outside "solid" the drawn pair only moves toward it.
  EXPECT_EQ(grid->background.current_dark_color, Color(0.15, 0.1, 0.2, 1));

  grid->set_gradient_type("solid");
  EXPECT_EQ(grid->background.current_dark_color, grid->background.target_dark_color);
  grid->set_gradient_type("background");  // keeps the pair
  EXPECT_EQ(grid->background.current_dark_color, grid->background.target_dark_color);
}

TEST_F(BackgroundTest, SolidWithoutMovablePiecesDrawsTheConfiguredPair) {
  grid->gradient_type = "solid";
  const DrawList list = draw_board();
  const auto& fill = std::get<draw::FillRect>(list.commands.front());
  EXPECT_EQ(fill.rect, (Rect2{{0, 0}, {720, 1280}}));
  expect_rgb(fill.color, 0.23, 0.16, 0.3, 1e-12);
}

TEST_F(BackgroundTest, SolvedPaletteTurnsFasterAndEasesBack) {
  grid->gradient_type = "solid";
  grid->animate_to_solved_colors();
  const DrawList list = draw_board();
  expect_rgb(std::get<draw::FillRect>(list.commands.front()).color, 0.22, 0.07, 0.39, 1e-12);
  run_frames(60);
  EXPECT_NEAR(grid->background.gradient_rotation_speed, 6.0, 1e-9);
  run_frames(60);
  EXPECT_DOUBLE_EQ(grid->background.gradient_rotation_speed, 10.0);
  grid->reset_background_animation();
  run_frames(30);
  EXPECT_NEAR(grid->background.gradient_rotation_speed, 6.0, 1e-9);
  run_frames(30);
  EXPECT_DOUBLE_EQ(grid->background.gradient_rotation_speed, 2.0);
}

TEST_F(BackgroundTest, LayersOfEachDrawingMode) {
  add_barrier({{0, 2}, {0, 3}});
  struct Case {
    const char* type;
    bool gradients;
    size_t quads;
    size_t rects;  // filled rectangles
    size_t lines;
  } cases[] = {
      // 20 strips, 62 black cells, 30 border segments (two left out along the barrier).
      {"background", true, 20, 62, 30},
      {"mesh", true, 0, 256 + 62, 30},
      {"solid", true, 0, 1 + 62, 30},
      // Black, 16 strips, 4 masking rectangles, the plain border outline.
      {"linear", true, 16, 1 + 4, 0},
      // Gradients off: dark grey on black; "background" keeps the selective border.
      {"background", false, 0, 2, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    grid->gradient_type = c.type;
    grid->use_gradient_background = c.gradients;
    const DrawList list = draw_board();
    EXPECT_EQ(count_of<draw::Quad>(list), c.quads);
    EXPECT_EQ(count_of<draw::FillRect>(list), c.rects);
    EXPECT_EQ(count_of<draw::Line>(list), c.lines);
    EXPECT_EQ(count_of<draw::OutlineRect>(list), c.lines == 0 ? 1u : 0u);
  }
}

TEST_F(BackgroundTest, StripsRunFromDarkAtTheTopLeft) {
  Background bg;
  bg.initialize();
  bg.use_multi_stop_gradient = false;
  DrawList list;
  Canvas canvas(list);
  bg.draw_background_gradient(canvas, {720, 1280});
  ASSERT_EQ(list.commands.size(), 20u);
  const auto& first = std::get<draw::Quad>(list.commands.front());
  const auto& last = std::get<draw::Quad>(list.commands.back());
  // Strip centres: C + d (t - 0.5) M, with M = 2560 and d at 45 degrees; each strip starts half
  // its width of 2 x (2560 / 20) x 0.9 before its centre.
  const double h = 128 * 0.9;
  const Vec2 start0 = (first.points[0] + first.points[3]) / 2.0;
  EXPECT_NEAR(start0.x, 360 - (1280 + h) / std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(start0.y, 640 - (1280 + h) / std::sqrt(2.0), 1e-6);
  // Ripple at T = 0: sin(0) = 0 for the dark end, sin(3) x 0.08 for the light one.
  EXPECT_EQ(first.colors[0], bg.current_dark_color);
  const double r = 1.0 + std::sin(3.0) * 0.08;
  expect_rgb(last.colors[0], 0.35 * r, 0.25 * r, 0.45 * r, 1e-12);
  // Nothing covers the last strip: it keeps its whole width.
  EXPECT_NEAR((last.points[1] - last.points[0]).length(), 2 * h, 1e-9);
}

// Each strip is drawn only up to where the next one starts, and that edge is the next strip's own
// (the very same coordinates, so the rasterizer splits the pixels along it as painting over
// would): every point gets the colour of the last full-width strip over it, and only once.
TEST_F(BackgroundTest, StripsAreCutWhereTheNextOneCoversThem) {
  struct Case {
    const char* set;
    int count;
    double half_width_factor;
    double angle;
  } cases[] = {
      {"background", 20, 0.9, 45.0},
      {"background", 20, 0.9, 200.0},
      {"playfield", 16, 1.2, 45.0},  // a strip reaches past the start of the one after next
      {"playfield", 16, 1.2, 301.5},
  };
  const Vec2 screen{720, 1280};
  const Rect2 playfield{{40, 320}, {640, 640}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " at " + std::to_string(c.angle));
    Background bg;
    bg.initialize();
    bg.current_gradient_angle = c.angle;
    DrawList list;
    Canvas canvas(list);
    Vec2 center = screen / 2.0;
    if (std::string(c.set) == "background") {
      bg.draw_background_gradient(canvas, screen);
    } else {
      bg.draw_diagonal_gradient(canvas, playfield, screen);
      center = playfield.position + playfield.size / 2.0;
    }
    ASSERT_EQ(list.commands.size(), static_cast<size_t>(c.count));
    const double theta = c.angle * std::numbers::pi / 180.0;
    const Vec2 d{std::cos(theta), std::sin(theta)};
    const double m_len = 2560.0;
    const double h = m_len / c.count * c.half_width_factor;
    std::vector<draw::Quad> strips;
    for (const auto& command : list.commands)
      strips.push_back(std::get<draw::Quad>(command));
    for (int i = 0; i + 1 < c.count; ++i) {
      EXPECT_EQ(strips[i].points[1], strips[i + 1].points[0]);
      EXPECT_EQ(strips[i].points[2], strips[i + 1].points[3]);
    }
    auto along = [&](Vec2 p) { return (p.x - center.x) * d.x + (p.y - center.y) * d.y; };
    for (double s = -m_len / 2 - h - 10.5; s < m_len / 2 + h + 10; s += 7.3) {
      int painted_last = -1;  // the last of the full strips over this point
      for (int i = 0; i < c.count; ++i) {
        const double mid = (static_cast<double>(i) / (c.count - 1) - 0.5) * m_len;
        if (s >= mid - h && s <= mid + h)
          painted_last = i;
      }
      int cut_covering = -1;
      int covering = 0;
      for (int i = 0; i < c.count; ++i) {
        const double from = along((strips[i].points[0] + strips[i].points[3]) / 2.0);
        const double to = along((strips[i].points[1] + strips[i].points[2]) / 2.0);
        if (s >= from && s < to) {
          cut_covering = i;
          ++covering;
        }
      }
      ASSERT_EQ(cut_covering, painted_last) << "at " << s;
      ASSERT_LE(covering, 1) << "at " << s;
    }
  }
}

TEST_F(BackgroundTest, EveryFitTellsTheOwnerToPlaceItsPieces) {
  const int before = owner->placings;
  EXPECT_GE(before, 1) << "the first fit";
  tree.set_screen_size({1280, 720});
  run_frames(1);
  EXPECT_EQ(owner->placings, before + 1);
  EXPECT_EQ(grid->cell_size, 150);
}

TEST_F(BackgroundTest, MaskingOverlayOnlyInThePlayfieldMode) {
  add_barrier({{0, 0}});
  auto* overlay = owner->add_child(std::make_unique<MaskingOverlay>());
  EXPECT_TRUE(overlay->connect_draw([this](Canvas& c) { grid->draw_masking_overlay(c); }));
  EXPECT_FALSE(overlay->connect_draw([](Canvas&) {}));

  DrawList list;
  Canvas canvas(list);
  grid->gradient_type = "linear";
  overlay->draw(canvas);
  ASSERT_EQ(count_of<draw::Line>(list), 2u);  // the left and the top mask of the corner cell
  const auto& left = std::get<draw::Line>(list.commands[0]);
  EXPECT_EQ(left.from, Vec2(40, 317));
  EXPECT_EQ(left.to, Vec2(40, 397));

  DrawList none;
  Canvas none_canvas(none);
  grid->gradient_type = "mesh";
  overlay->draw(none_canvas);
  EXPECT_TRUE(none.commands.empty());
}

}  // namespace
}  // namespace obb
