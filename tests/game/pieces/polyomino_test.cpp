// A piece on its own, under a small owner that offers the board its pieces join, counts undo
// snapshots and hit sounds: where slides stop, the bump, slide timing, press feedback and the merge
// animations.
#include "pieces/polyomino.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/grid.h"
#include "engine/scene_tree.h"
#include "pieces/piece_owner.h"

namespace obb {
namespace {

// EXPECT_EQ cannot deduce a type from a bare braced list, and the commas in it would split the
// macro's arguments.
std::vector<Cell> cells(std::initializer_list<Cell> list) {
  return list;
}

class Owner : public Node, public PieceOwner {
 public:
  Owner() : Node("Owner") {}
  LiveBoard board;
  std::vector<Handle<Polyomino>> list;
  int snapshots = 0;
  std::vector<double> hits;  // times of the hit sounds
  // Set by the fixture before it advances the tree, so a hit played during a frame is stamped with
  // that frame's time.
  double now = 0.0;
  LiveBoard& live_board() override { return board; }
  void save_game_state() override { ++snapshots; }
  void play_piece_hit() override { hits.push_back(now); }
};

class PieceTest : public ::testing::Test {
 protected:
  // The scene comes first, since the grid and the pieces are children of its owner node. With this
  // grid, cell (x, y) rests at pixel (40 + 80x, 320 + 80y).
  PieceTest() {
    tree.change_scene([] { return std::make_unique<Owner>(); });
    owner = dynamic_cast<Owner*>(tree.current_scene());
    grid = owner->emplace_child<Grid>();
    grid->disable_screen_fitting = true;
    grid->cell_size = 80;
    grid->grid_offset = {40, 320};
    frames(1);
  }
  Polyomino* add(std::vector<Cell> cells, const puzzle::PieceType& type = {}) {
    auto* p = owner->emplace_child<Polyomino>();
    p->set_owner(owner);
    // The id is the number of pieces added before, so it must be read before the list grows.
    p->initialize(cells, {0, 0}, grid, type, static_cast<int>(owner->list.size()));
    owner->list.emplace_back(p);
    return p;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Time is derived from a whole count of ticks instead of adding 1/60 over and over, which
      // would let rounding errors pile up.
      owner->now = static_cast<double>(++tick) / 60.0;
      tree.frame_at(owner->now);
    }
  }
  double now() const { return static_cast<double>(tick) / 60.0; }

  SceneTree tree;
  Owner* owner = nullptr;
  Grid* grid = nullptr;
  std::int64_t tick = 0;
};

// The result is where the piece's first tile ends up, not a number of steps. Pieces added along
// the way stay on the board and block the later slides.
TEST_F(PieceTest, SlidesStopAtEdgesBarriersPiecesAndMergingPieces) {
  Polyomino* p = add({{3, 3}});
  EXPECT_EQ(p->calculate_slide_destination({1, 0}), Cell(7, 3));
  EXPECT_EQ(p->calculate_slide_destination({0, -1}), Cell(3, 0));
  add({{3, 6}}, puzzle::PieceType::barrier());
  EXPECT_EQ(p->calculate_slide_destination({0, 1}), Cell(3, 5));
  Polyomino* other = add({{0, 3}});
  other->is_merging = true;  // a merging pair still blocks
  EXPECT_EQ(p->calculate_slide_destination({-1, 0}), Cell(1, 3));
  // A barrier off the board changes nothing: the bounds test refuses the cell first.
  add({{8, 2}}, puzzle::PieceType::barrier());
  Polyomino* q = add({{5, 2}, {6, 2}});
  // The first tile is the anchor and need not be the first cell given: (5,2) was passed first
  // here. One step to the right therefore gives (7,2).
  EXPECT_EQ(q->tiles.front(), Cell(6, 2));
  EXPECT_EQ(q->calculate_slide_destination({1, 0}), Cell(7, 2));
  // Any cell of the piece blocks the whole piece; a piece never blocks itself.
  Polyomino* l = add({{5, 4}, {5, 5}, {6, 5}});
  EXPECT_EQ(l->tiles.front(), Cell(5, 4));
  // The bottom cells in row 5 can drop two rows to row 7, so the anchor goes from row 4 to row 6.
  EXPECT_EQ(l->calculate_slide_destination({0, 1}), Cell(5, 6));
  add({{2, 5}}, puzzle::PieceType::barrier());  // stops the lower row only, and so the whole piece
  // The cell at (5,5) stops at column 3, next to the barrier, after two steps. The anchor's own
  // row is clear further left, but it may move only those two.
  EXPECT_EQ(l->calculate_slide_destination({-1, 0}), Cell(3, 4));
}

// A bump lasts 0.2 s, half out and half back. Nothing on the board changes, so no undo snapshot is
// taken, yet slide_finished fires once as after a real slide.
TEST_F(PieceTest, BlockedSlideBumpsWithoutSnapshotButStillFinishes) {
  Polyomino* p = add({{0, 0}});
  int finished = 0;
  p->slide_finished.connect([&] { ++finished; });
  const Vec2 rest = p->position();
  const double start = now();
  p->attempt_slide({-1, 0});
  EXPECT_EQ(p->tiles, cells({{0, 0}}));
  EXPECT_EQ(owner->snapshots, 0);
  ASSERT_EQ(owner->hits.size(), 1u);
  EXPECT_DOUBLE_EQ(owner->hits[0], start) << "the bump's hit sound plays at once";
  frames(6);  // 0.1 s: pushed 20 px forward
  EXPECT_NEAR(p->position().x, rest.x - 20, 0.01);
  frames(5);
  EXPECT_TRUE(p->is_sliding);
  frames(2);  // 0.2 s in all (and one frame for rounding of the clock)
  EXPECT_FALSE(p->is_sliding);
  EXPECT_EQ(p->position(), rest);
  EXPECT_EQ(finished, 1);
}

TEST_F(PieceTest, SlideTakesItsDurationThenSettlesWithTheHitAtTheOvershoot) {
  // Seconds for 1 to 5 cells. Longer slides are faster per cell: five take 0.3077 s, not 5 *
  // 0.0755 = 0.3775 s.
  const double first_leg[] = {0.0755, 0.1429, 0.2034, 0.2581, 0.3077};
  Polyomino* p = add({{0, 0}});
  for (int cells = 1; cells <= 5; ++cells)
    EXPECT_NEAR(p->slide_duration(cells * 80.0), first_leg[cells - 1], 5e-5) << cells;

  const double start = now();
  p->attempt_slide({1, 0});
  EXPECT_EQ(owner->snapshots, 1);
  // The tiles hold the destination as soon as the slide starts; only the drawn position still has
  // to travel.
  EXPECT_EQ(p->tiles, cells({{7, 0}}));
  const double leg = p->slide_duration(560.0);
  while (p->is_sliding)
    frames(1);
  ASSERT_EQ(owner->hits.size(), 1u);
  // Events fall on frames, so the hit may come up to one frame after the first leg ends. The
  // settle then adds 0.1 s before the slide is over.
  EXPECT_NEAR(owner->hits[0] - start, leg, 1.0 / 60.0 + 1e-9);
  EXPECT_NEAR(now() - start, leg + 0.1, 1.0 / 60.0 + 1e-9);
  EXPECT_EQ(p->position(), Vec2(40 + 560, 320));
  EXPECT_EQ(p->grid_pos, Cell(7, 0));
}

TEST_F(PieceTest, PressAndMergeAnimationsMoveTheInset) {
  Polyomino* p = add({{2, 2}});
  // Twelve frames are nominally 0.2 s, but clock rounding can leave an animation a hair short of
  // its target. The values are read with this tolerance, and one more frame carries it past the
  // end.
  constexpr double NEAR = 1e-3;
  p->animate_press();
  frames(12);
  EXPECT_NEAR(p->inset_distance, 9.0, NEAR);
  frames(1);
  p->animate_release();
  frames(13);
  EXPECT_DOUBLE_EQ(p->inset_distance, 3.0);

  p->animate_merge_grow();
  EXPECT_TRUE(p->is_merging);
  frames(12);
  EXPECT_NEAR(p->inset_distance, -3.0, NEAR);
  frames(1);
  // Three legs from -3: to -9 in 0.1 s, to 9 in another 0.2 s, and back to the resting 3 in the
  // last 0.2 s. The piece counts as merging all the way, still so after 28 of the 30 frames.
  p->animate_merge_shrink_and_restore();
  frames(6);
  EXPECT_NEAR(p->inset_distance, -9.0, NEAR);
  frames(12);
  EXPECT_NEAR(p->inset_distance, 9.0, NEAR);
  frames(10);
  EXPECT_TRUE(p->is_merging);
  frames(2);
  EXPECT_DOUBLE_EQ(p->inset_distance, 3.0);
  EXPECT_FALSE(p->is_merging) << "merging ends with the settle, 0.5 s after it began";
}

TEST_F(PieceTest, BarriersIgnoreMovesPressesAndMergeAnimations) {
  Polyomino* b = add({{4, 4}}, puzzle::PieceType::barrier());
  b->attempt_slide({1, 0});
  b->start_drag({0, 0});
  b->animate_press();
  b->animate_merge_grow();
  // 0.25 s is longer than the 0.2 s press and grow animations, so one started by mistake would
  // show in the inset.
  frames(15);
  EXPECT_EQ(b->tiles, cells({{4, 4}}));
  EXPECT_FALSE(b->is_sliding);
  EXPECT_FALSE(b->drag.is_dragging);
  EXPECT_FALSE(b->is_pressed);
  EXPECT_FALSE(b->is_merging);
  EXPECT_DOUBLE_EQ(b->inset_distance, 3.0);
}

TEST_F(PieceTest, SettlingAtRestStopsEveryAnimation) {
  Polyomino* p = add({{0, 0}});
  int finished = 0;
  p->slide_finished.connect([&] { ++finished; });
  p->attempt_slide({1, 0});
  p->animate_merge_grow();
  frames(3);
  // The slide has already moved the tiles to the far edge, so the board gets its old cells back
  // first; settling then puts the piece where the board has it.
  owner->board.set_cells(p->board_key(), {{0, 0}});
  p->settle_at_rest();
  // A full second gives an animation that was not stopped time to move the piece or change its
  // inset.
  frames(60);
  EXPECT_EQ(p->grid_pos, Cell(0, 0));
  EXPECT_EQ(p->position(), Vec2(40, 320));
  EXPECT_FALSE(p->is_sliding);
  EXPECT_FALSE(p->is_merging);
  EXPECT_DOUBLE_EQ(p->inset_distance, 3.0);
  // Settling cuts the slide off without the signal, so listeners do not take it for a finished
  // move.
  EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace obb
