// The hint visuals: outline segments of an L and of a single cell, the arrow's shape, anchor and
// bounce, the label's place below the top bar, and removal and fading that free each visual once.
#include <gtest/gtest.h>

#include "engine/scene_tree.h"
#include "engine/ui/control.h"
#include "hint_fixture.h"
#include "hints/hint_geometry.h"

namespace obb::test {
namespace {

const BoardPlacement BOARD{80.0, {40.0, 320.0}};

TEST(HintGeometry, AnLHasEightSeparateSegmentsAndNoneAlongSharedSides) {
  // Cells (2, 2), (2, 3), (3, 3) of 80 px: they share the side y = 240 for x 160..240 and the
  // side x = 240 for y 240..320.
  const std::vector<OutlineSegment> segments =
      outline_segments({{2, 2}, {2, 3}, {3, 3}}, {80.0, {0.0, 0.0}});
  ASSERT_EQ(segments.size(), 8u);
  for (const OutlineSegment& s : segments) {
    const bool on_shared_row =
        s.from.y == 240.0 && s.to.y == 240.0 && std::min(s.from.x, s.to.x) < 240.0 - 3.0;
    const bool on_shared_column =
        s.from.x == 240.0 && s.to.x == 240.0 && std::min(s.from.y, s.to.y) >= 240.0;
    EXPECT_FALSE(on_shared_row || on_shared_column)
        << s.from.x << "," << s.from.y << " -> " << s.to.x << "," << s.to.y;
  }
}

TEST(HintGeometry, ASingleCellsHorizontalSidesReachOverTheCorners) {
  const std::vector<OutlineSegment> segments = outline_segments({{1, 0}}, BOARD);
  const std::vector<OutlineSegment> expected{
      {{117.0, 320.0}, {203.0, 320.0}},  // top, 3 px past each corner
      {{200.0, 320.0}, {200.0, 400.0}},  // right
      {{203.0, 400.0}, {117.0, 400.0}},  // bottom, drawn right to left
      {{120.0, 400.0}, {120.0, 320.0}},  // left
  };
  EXPECT_EQ(segments, expected);
}

TEST(HintGeometry, TheArrowStandsOnTheCentreOfMassAndPointsItsWay) {
  EXPECT_EQ(arrow_anchor({{0, 0}, {1, 0}, {1, 1}}, BOARD),
            Vec2(40.0 + (2.0 / 3.0 + 0.5) * 80.0, 320.0 + (1.0 / 3.0 + 0.5) * 80.0));
  EXPECT_EQ(arrow_anchor({}, BOARD), Vec2(0.0, 0.0));

  const ArrowShape up = arrow_shape(puzzle::UP, 80.0);
  EXPECT_EQ(up.tip, Vec2(0.0, -48.0));
  EXPECT_EQ(up.base_center, Vec2(0.0, -40.0));
  EXPECT_EQ(up.base_left, Vec2(10.0, -40.0));
  EXPECT_EQ(up.base_right, Vec2(-10.0, -40.0));
  EXPECT_EQ(arrow_bounce_offset(puzzle::UP, 80.0), Vec2(0.0, -24.0));
  EXPECT_EQ(arrow_shape(puzzle::RIGHT, 80.0).tip, Vec2(48.0, 0.0));
}

TEST(HintGeometry, TheLabelSitsHalfWayBetweenTheTopBarAndTheBoard) {
  const Rect2 r = hint_label_rect(210.0, 320.0, 720.0);
  EXPECT_EQ(r, (Rect2{{40.0, 215.0}, {640.0, 60.0}}));
}

// Level: a domino at (1, 4)-(2, 4) that goes up, and a cell at (1, 0) it merges into.
const std::string DOMINO_LEVEL =
    level_json(8, movable(8, 1, {{1, 4}, {2, 4}}) + ", " + movable(8, 2, {{1, 0}}));
const std::string DOMINO_SOLUTION = R"({"moves": [[1, [0, 1]]]})";

TEST(HintVisuals, TheArrowBouncesAThirdOfACellOutAndBackForAsLongAsItExists) {
  HintScene s({DOMINO_LEVEL}, {{DOMINO_SOLUTION}});
  s.request(HintManager::SHOW_NEXT_MOVE);
  ASSERT_EQ(s.hints()->visuals.arrows().size(), 1u);
  const HintArrow* arrow = s.hints()->visuals.arrows().front();
  const Grid& g = *s.play->grid;
  const Vec2 anchor = g.grid_offset + Vec2(2.0, 5.0) * g.cell_size - Vec2(0.0, 0.5 * g.cell_size);
  EXPECT_EQ(arrow->anchor(), Vec2(g.grid_offset.x + 2.0 * g.cell_size, anchor.y));
  double highest = arrow->position().y;
  int returns = 0;
  for (int i = 0; i < 48 * 3; ++i) {  // three rounds of 0.8 s
    s.play->frames(1);
    highest = std::min(highest, arrow->position().y);
    returns += std::abs(arrow->position().y - arrow->anchor().y) < 1e-9 ? 1 : 0;
    EXPECT_EQ(arrow->position().x, arrow->anchor().x);
    EXPECT_LE(arrow->position().y, arrow->anchor().y + 1e-9);
  }
  EXPECT_NEAR(highest, arrow->anchor().y - 0.3 * g.cell_size, 1e-9);
  EXPECT_GE(returns, 2);  // back on its anchor at the end of each round
}

TEST(HintVisuals, WithoutATopBarTheLabelIsPlacedAsIfItEndedAt240) {
  HintScene s({DOMINO_LEVEL}, {{DOMINO_SOLUTION}});
  Label* plain = s.hints()->create_hint_label("a");
  const double board_top = s.play->grid->grid_offset.y;
  EXPECT_DOUBLE_EQ(plain->position().y, 240.0 + (board_top - 240.0) / 2.0 - 50.0);

  // A HUD whose top bar ends at 210.
  HudLog* hud = s.play->gm->emplace_child<HudLog>();
  hud->top_bar = 210.0;
  s.play->gm->services->set_ui(hud);
  const Label* below_bar = s.hints()->create_hint_label("b");
  EXPECT_DOUBLE_EQ(below_bar->position().y, 210.0 + (board_top - 210.0) / 2.0 - 50.0);
  EXPECT_DOUBLE_EQ(below_bar->position().x, 40.0);
  EXPECT_DOUBLE_EQ(below_bar->size().x, 720.0 - 80.0);
}

TEST(HintVisuals, FadingFreesEachVisualOnceWhateverComesInBetween) {
  HintScene s({DOMINO_LEVEL}, {{DOMINO_SOLUTION}});
  s.request(HintManager::SHOW_SOLUTION_STATE);
  const size_t shown = s.overlay_children();
  ASSERT_GT(shown, 1u);  // segments and the label

  // A slide fades everything: gone from the dump at once, freed after 0.5 s.
  s.hints()->on_player_move_made();
  EXPECT_TRUE(s.outline().empty());
  EXPECT_TRUE(s.labels().empty());
  s.play->wait(0.25);
  const Node* first = s.hints()->visuals.overlay()->child(0);
  const double half_faded = dynamic_cast<const CanvasItem*>(first)->modulate().a;
  EXPECT_NEAR(half_faded, 0.5, 0.05);

  // A second slide during the fade starts no second fade; the first one ends on time.
  s.hints()->on_player_move_made();
  s.play->wait(0.25);
  s.play->frames(1);
  EXPECT_EQ(s.overlay_children(), 0u);

  // A fade cut short by a removal at once, then a level start: nothing is freed twice (the
  // sanitizer build checks), and the new hint stands.
  s.request(HintManager::SHOW_NEXT_MOVE);
  s.hints()->on_player_move_made();
  s.play->frames(3);
  s.request(HintManager::SHOW_NEXT_MOVE);
  s.hints()->reset_for_new_level();
  s.hints()->on_player_move_made();
  s.play->wait(0.6);
  EXPECT_EQ(s.overlay_children(), 0u);
  s.request(HintManager::SHOW_NEXT_MOVE);
  s.play->wait(0.6);
  EXPECT_EQ(s.arrows().size(), 1u);
  EXPECT_EQ(s.overlay_children(), 2u);  // the arrow and its label
}

}  // namespace
}  // namespace obb::test
