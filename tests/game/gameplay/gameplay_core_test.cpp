// The controller's core: building boards from level files (and the fallback set), the piece list
// and draw order, touch routing with its thresholds, and the selection.
#include <gtest/gtest.h>

#include "play_harness.h"
#include "progress/level_manager.h"

namespace obb::test {
namespace {

TEST(GameplayLevels, UnreadableLevelsGiveTheFallbackSetWithThePreviousBoardSize) {
  PlayHarness play;  // no level files at all: level 1 is missing
  EXPECT_TRUE(play.console.contains("Failed to load level: puzzles/level_"));
  EXPECT_TRUE(play.console.contains(", loading test pieces"));
  ASSERT_EQ(play.gm->polyominoes.size(), 6u);
  EXPECT_EQ(play.piece(0)->tiles.size(), 4u);
  EXPECT_EQ(play.piece(3)->tiles, cells({{4, 3}}));

  // A 5 x 5 level, then level files whose size is zero, negative, huge or not a level at all.
  ASSERT_TRUE(play.load("five.json", level_json(5, movable(5, 0, {{0, 0}}))));
  ASSERT_EQ(play.grid->grid_size, 5);
  ASSERT_EQ(play.grid->cell_size, 128);
  for (const char* text :
       {R"({"grid_size": 0, "polyominos": []})", R"({"grid_size": -4, "polyominos": []})",
        R"({"grid_size": 100000, "polyominos": []})", "{}", "[1, 2]", "{"}) {
    SCOPED_TRACE(text);
    play.console.clear();
    play.roots.write_data(play.gm->current_level_path(), text);
    play.gm->load_current_level();
    EXPECT_TRUE(play.console.contains(", loading test pieces"));
    EXPECT_EQ(play.gm->polyominoes.size(), 6u);
    EXPECT_EQ(play.grid->grid_size, 5);
    EXPECT_EQ(play.grid->cell_size, 128);
    play.frames(1);
  }
}

TEST(GameplayLevels, PieceListAndDrawOrderFollowTheLevel) {
  PlayHarness play;
  const int n = 8;
  // Two barrier pieces that share an edge become one; the corner-touching one stays apart.
  ASSERT_TRUE(play.load(
      "order.json", level_json(n, movable(n, 4, {{0, 0}}) + "," + barrier(n, {{5, 5}}) + "," +
                                      movable(n, 1, {{2, 2}, {2, 3}}) + "," + barrier(n, {{5, 6}}) +
                                      "," + barrier(n, {{6, 7}}))));
  const auto& list = play.gm->polyominoes;
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(list[0]->is_barrier());
  EXPECT_EQ(sorted(list[0]->tiles), (cells({{5, 5}, {5, 6}})));
  EXPECT_TRUE(list[1]->is_barrier());
  EXPECT_EQ(list[1]->tiles, cells({{6, 7}}));
  EXPECT_EQ(list[2]->poly_id, 4);
  EXPECT_EQ(list[3]->poly_id, 1);
  EXPECT_EQ(list[0]->poly_id, -1);

  // Draw order: the board first, then barriers, then movables; a new piece keeps it so.
  play.gm->create_polyomino({{7, 0}}, Color{1, 0, 0, 1}, puzzle::PieceType::movable(), 9);
  play.gm->create_polyomino({{7, 3}}, Color{0.5, 0.5, 0.5, 1}, puzzle::PieceType::barrier(), -1);
  std::vector<std::string> kinds;
  std::vector<int> movable_ids;
  for (Node* child : play.gm->children()) {
    if (child == play.grid)
      kinds.push_back("grid");
    else if (auto* p = dynamic_cast<Polyomino*>(child))
      kinds.push_back(p->is_barrier() ? "barrier" : "movable");
    if (auto* p = dynamic_cast<Polyomino*>(child); p && !p->is_barrier())
      movable_ids.push_back(p->poly_id);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"grid", "barrier", "barrier", "barrier", "movable",
                                             "movable", "movable"}));
  EXPECT_EQ(movable_ids, (std::vector<int>{4, 1, 9}));  // in the order they came
  // Every piece sits on the corner of its anchor cell.
  Polyomino* p = play.piece(1);
  EXPECT_EQ(p->position(), play.grid->grid_offset + Vec2(2, 2) * play.grid->cell_size);
  EXPECT_EQ(p->piece_size, 80);
}

// The model stays when the board re-fits; every piece is drawn at its cells on the new board at
// once, a slide under way ends at its target, and a touch on a piece's cell grabs that piece.
TEST(GameplayLevels, AScreenChangeRefitsTheBoardAndEveryPieceTakesItsPlace) {
  PlayHarness play;
  const int n = 8;
  const std::string level = level_json(
      n, movable(n, 0, {{0, 0}}) + ", " + movable(n, 1, {{7, 7}}) + ", " + barrier(n, {{3, 4}}));
  ASSERT_TRUE(play.load("fit.json", level));
  auto expect_in_place = [&play] {
    for (const Handle<Polyomino>& h : play.gm->polyominoes) {
      SCOPED_TRACE(h->poly_id);
      EXPECT_EQ(h->piece_size, play.grid->cell_size);
      const Cell c = h->tiles.front();
      EXPECT_EQ(h->position(), play.grid->grid_offset + Vec2(c.x, c.y) * play.grid->cell_size);
    }
  };
  play.tree().set_screen_size({1280, 720});
  play.frames(1);
  EXPECT_EQ(play.grid->cell_size, 150);
  EXPECT_EQ(play.grid->grid_offset, Vec2(40, -240));
  expect_in_place();

  play.swipe_cell({0, 0}, {1, 0});
  play.frames(3);
  ASSERT_TRUE(play.piece(0)->is_sliding);
  play.tree().set_screen_size({720, 1280});
  play.frames(1);
  EXPECT_FALSE(play.piece(0)->is_sliding);
  EXPECT_EQ(play.piece(0)->tiles, cells({{7, 0}}));
  expect_in_place();
  play.frames(30);
  expect_in_place();

  play.press(play.center({7, 0}));
  EXPECT_EQ(play.gm->selected_polyomino().get(), play.piece(0));
  play.release();

  play.grid->disable_screen_fitting = true;
  play.tree().set_screen_size({1280, 720});
  play.frames(1);
  EXPECT_EQ(play.grid->cell_size, 80);
}

TEST(GameplayLevels, TheBoardGetsBarrierCellsPieceByPieceInListOrder) {
  PlayHarness play;
  const int n = 8;
  ASSERT_TRUE(play.load(
      "barriers.json", level_json(n, barrier(n, {{5, 5}, {5, 6}}) + ", " + movable(n, 0, {{1, 1}}) +
                                         ", " + barrier(n, {{0, 0}}))));
  const std::vector<Cell> expected{{5, 5}, {5, 6}, {0, 0}};
  EXPECT_EQ(play.grid->get_barrier_positions(), expected);
  play.gm->clear_level();
  EXPECT_TRUE(play.grid->get_barrier_positions().empty()) << "pieces leaving the board";
}

TEST(GameplayInput, SwipeDirectionThresholdsAndTies) {
  struct Case {
    Vec2 swipe;
    Cell dir;
  } cases[] = {
      {{50, 0}, {1, 0}},    {{49.9, 0}, {0, 0}},  {{-50, 0}, {-1, 0}},   {{0, 50}, {0, 1}},
      {{0, -60}, {0, -1}},  {{40, 40}, {0, 1}},   {{-40, -40}, {0, -1}}, {{41, -40}, {1, 0}},
      {{30, 40.1}, {0, 1}}, {{30, 39.9}, {0, 0}}, {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameManager::get_swipe_direction(c.swipe), c.dir) << c.swipe.x << "," << c.swipe.y;
}

TEST(GameplayInput, TouchSelectsPressesAndDeselects) {
  PlayHarness play(true);
  const int n = 8;
  ASSERT_TRUE(play.load(
      "touch.json", level_json(n, movable(n, 0, {{1, 1}}) + "," + movable(n, 1, {{5, 5}}) + "," +
                                      barrier(n, {{3, 3}}))));
  Polyomino* a = play.piece(0);
  play.press(play.center({1, 1}));
  EXPECT_EQ(play.gm->selected_polyomino().get(), a);
  EXPECT_TRUE(a->is_selected);
  EXPECT_TRUE(a->is_pressed);
  EXPECT_TRUE(a->drag.is_dragging);
  EXPECT_GE(play.sound_log()->count("press"), 1);
  // The selection is the last child, over everything else.
  EXPECT_EQ(play.gm->child(play.gm->child_count() - 1), a);
  play.release();
  EXPECT_EQ(play.gm->selected_polyomino().get(), a) << "the selection survives the release";
  EXPECT_FALSE(a->is_pressed);
  EXPECT_FALSE(a->drag.is_dragging);

  // A touch on a barrier, on an empty cell or off the board deselects.
  for (Vec2 at : {play.center({3, 3}), play.center({6, 1}), Vec2(5, 5)}) {
    play.tap(play.center({1, 1}));
    ASSERT_TRUE(a->is_selected);
    play.tap(at);
    EXPECT_FALSE(play.gm->selected_polyomino().alive());
    EXPECT_FALSE(a->is_selected);
  }
  // Space deselects too.
  play.tap(play.center({5, 5}));
  play.key("Space");
  EXPECT_FALSE(play.gm->selected_polyomino().alive());
}

TEST(GameplayInput, SwipeFlagNeedsMoreThanTheThreshold) {
  PlayHarness play;
  play.gm->clear_level();
  play.frames(1);
  const Vec2 at{100, 100};
  play.press(at);
  play.move(at + Vec2(15, 0));
  EXPECT_FALSE(play.gm->is_dragging());
  play.move(at + Vec2(15.1, 0));
  EXPECT_TRUE(play.gm->is_dragging());
  play.release();
  EXPECT_FALSE(play.gm->is_dragging());
}

TEST(GameplayInput, TouchingASlidingPieceSelectsItButStartsNoDrag) {
  PlayHarness play(true);
  const int n = 8;
  ASSERT_TRUE(play.load("sliding.json", level_json(n, movable(n, 0, {{0, 0}}))));
  Polyomino* p = play.piece(0);
  play.tap(play.center({0, 0}));
  play.key("Right");
  ASSERT_TRUE(p->is_sliding);
  EXPECT_EQ(p->tiles, cells({{7, 0}})) << "cells change at the start of a slide";
  play.tree().push_input(KeyEvent{"Space", true, false});  // deselected, as Space does
  const int presses = play.sound_log()->count("press");
  play.press(play.center({7, 0}));
  EXPECT_EQ(play.gm->selected_polyomino().get(), p);
  EXPECT_GT(play.sound_log()->count("press"), presses);
  EXPECT_FALSE(p->drag.is_dragging);
  play.release();
  ASSERT_TRUE(play.settle());
  EXPECT_EQ(p->tiles, cells({{7, 0}}));
}

TEST(GameplayInput, DragSnapsBackBelowHalfACellAndSlidesAllTheWayFromIt) {
  PlayHarness play(true);
  const int n = 8;
  ASSERT_TRUE(
      play.load("drag.json", level_json(n, movable(n, 0, {{1, 3}}) + "," + barrier(n, {{4, 3}}))));
  Polyomino* p = play.piece(0);
  const Vec2 start = play.center({1, 3});
  const Vec2 rest = p->position();

  // 0.49 cell: snaps back at once, no snapshot, no slide.
  play.press(start);
  play.move(start + Vec2(0.49 * 80, 0));
  play.release();
  EXPECT_EQ(p->position(), rest);
  EXPECT_EQ(p->tiles, cells({{1, 3}}));
  EXPECT_FALSE(p->is_sliding);
  EXPECT_TRUE(play.gm->move_history.empty());

  // 3.4 cells towards 2 free cells: drawn at 2.15 cells, then slides to 2 cells.
  play.press(start);
  play.move(start + Vec2(3.4 * 80, 0));
  EXPECT_EQ(p->position(), rest + Vec2(std::round(2.15 * 80), 0));
  play.release();
  EXPECT_EQ(p->tiles, cells({{3, 3}}));
  EXPECT_EQ(play.gm->move_history.size(), 1u);
  ASSERT_TRUE(play.settle());
  EXPECT_EQ(p->position(), rest + Vec2(160, 0));

  // Towards the barrier right beside it: drawn 0.15 cell towards it, snaps back without a sound.
  const int hits = play.sound_log()->count("hit");
  const Vec2 from = play.center({3, 3});
  play.press(from);
  play.move(from + Vec2(0.8 * 80, 0));
  EXPECT_EQ(p->position(), rest + Vec2(160 + 12, 0));
  play.release();
  EXPECT_EQ(p->position(), rest + Vec2(160, 0));
  EXPECT_EQ(play.sound_log()->count("hit"), hits);
  EXPECT_EQ(play.gm->move_history.size(), 1u);

  // Exactly half a cell upward slides all the way to the top; equal travel follows the vertical.
  play.press(from);
  play.move(from + Vec2(0.5 * 80, -0.5 * 80));
  play.release();
  EXPECT_EQ(p->tiles, cells({{3, 0}}));
}

// A second finger landing during a drag (touch events only; the primary pointer is the first
// finger's) takes no part: the first finger's drag goes on and ends as if it were alone.
TEST(GameplayInput, ASecondFingerDoesNotTakeOverTheDrag) {
  PlayHarness play;
  const int n = 8;
  ASSERT_TRUE(play.load("fingers.json",
                        level_json(n, movable(n, 0, {{1, 3}}) + "," + movable(n, 1, {{6, 6}}))));
  Polyomino* a = play.piece(0);
  Polyomino* b = play.piece(1);
  const Vec2 rest = a->position();
  const Vec2 start = play.center({1, 3});
  play.press(start);
  play.move(start + Vec2(0.3 * 80, 0));
  play.tree().push_input(TouchEvent{1, true, play.center({6, 6})});
  play.frames(1);
  play.tree().push_input(TouchMotionEvent{1, play.center({6, 6}) + Vec2(0, -60), {0, -60}});
  play.frames(1);
  play.tree().push_input(TouchEvent{1, false, play.center({6, 6}) + Vec2(0, -60)});
  play.frames(1);
  EXPECT_EQ(play.gm->selected_polyomino().get(), a);
  EXPECT_FALSE(b->drag.is_dragging);
  EXPECT_EQ(b->tiles, cells({{6, 6}}));
  play.release();
  EXPECT_FALSE(a->drag.is_dragging);
  EXPECT_FALSE(a->is_pressed);
  EXPECT_EQ(a->position(), rest) << "snapped back onto its cell";
}

}  // namespace
}  // namespace obb::test
