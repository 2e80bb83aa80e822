// Tween sequencing, parallel tracks, loops, carry-over of excess time and easing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas_item.h"
#include "engine/scene_tree.h"

namespace obb {
namespace {

// Counts recordings, so a test can see whether a tween caused a redraw.
class Counted : public CanvasItem {
 public:
  void draw(Canvas&) override { ++draws; }
  int draws = 0;
};

class TweenTest : public ::testing::Test {
 protected:
  SceneTree tree;
  // Must stay below tree, since members are initialised in declaration order and this one uses the
  // tree's root.
  Counted* owner = tree.root()->emplace_child<Counted>();
};

// With frames of 0.2 s, a reaches 0.2 / 0.25 = 0.8. The second frame needs 0.05 s to end that step
// and gives the other 0.15 s to b, so b is 0.15 / 0.5 = 0.3, then 0.7, then held at 1. The -1
// start value shows that b is not written before its step begins.
TEST_F(TweenTest, StepsRunInSequenceAndExcessTimeCarriesOver) {
  double a = -1, b = -1;
  int finished = 0;
  Tween* t = owner->create_tween();
  // The handle can be asked after the tween is freed, when the raw pointer must no longer be used.
  const Handle<Tween> handle(t);
  t->tween_property<double>([&](double v) { a = v; }, 0.0, 1.0, 0.25);
  t->tween_property<double>([&](double v) { b = v; }, 0.0, 1.0, 0.5);
  t->finished.connect([&] { ++finished; });

  struct Expect {
    double a, b;
  };
  const Expect frames[] = {{0.8, -1}, {1.0, 0.3}, {1.0, 0.7}, {1.0, 1.0}};
  for (const Expect& e : frames) {
    tree.frame(0.2);
    EXPECT_NEAR(a, e.a, 1e-9);
    EXPECT_NEAR(b, e.b, 1e-9);
  }
  EXPECT_EQ(a, 1.0);  // end values are written exactly
  EXPECT_EQ(b, 1.0);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(handle.alive());  // a finished tween is freed by the tree
}

// At 0.1 s the position is halfway and the colour a quarter through, so green is 0.5 * 0.25 =
// 0.125 and alpha 1 - 0.25 = 0.75. The callback is a step of its own and waits for the longer
// track to end at 0.4 s.
TEST_F(TweenTest, ParallelStepEndsWithItsLongestTrack) {
  std::vector<double> marks;
  Vec2 pos;
  Color col;
  Tween* t = owner->create_tween();
  t->tween_property<Vec2>([&](Vec2 p) { pos = p; }, Vec2(0, 0), Vec2(10, -20), 0.2);
  t->parallel().tween_property<Color>([&](Color c) { col = c; }, Color(0, 0, 0, 1),
                                      Color(1, 0.5, 0, 0), 0.4);
  t->tween_callback([&] { marks.push_back(tree.time_seconds()); });
  tree.frame(0.1);
  EXPECT_NEAR(pos.x, 5.0, 1e-9);
  EXPECT_NEAR(pos.y, -10.0, 1e-9);
  EXPECT_NEAR(col.g, 0.125, 1e-9);
  EXPECT_NEAR(col.a, 0.75, 1e-9);
  tree.frame(0.2);
  EXPECT_EQ(pos, Vec2(10, -20));
  EXPECT_TRUE(marks.empty());  // the colour track is still running
  tree.frame(0.1);
  EXPECT_EQ(col, Color(1, 0.5, 0, 0));
  EXPECT_EQ(marks.size(), 1u);
}

// An interval of 0.1 s is 6 ticks of 1/60 s, so the three loops end at ticks 6, 12 and 18. The
// remaining ticks show that no fourth loop runs and that finished is emitted once for the whole
// tween, not per loop.
TEST_F(TweenTest, LoopsRepeatEveryStepIncludingAnInitialInterval) {
  std::vector<std::uint64_t> ticks;
  int finished = 0;
  Tween* t = owner->create_tween();
  t->set_loops(3);
  t->tween_interval(0.1);
  t->tween_callback([&] { ticks.push_back(tree.frame_count()); });
  t->finished.connect([&] { ++finished; });
  for (int tick = 1; tick <= 30; ++tick)
    tree.frame_at(tick / 60.0);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{6, 12, 18}));
  EXPECT_EQ(finished, 1);
}

// The frame of 0.35 s holds three full loops of 0.1 s, each with its callback, and leaves 0.05 s,
// half of the fourth.
TEST_F(TweenTest, OneLongFrameRunsSeveralStepsAndLoops) {
  int calls = 0;
  double v = 0;
  Tween* t = owner->create_tween();
  t->set_loops(0);  // forever
  t->tween_property<double>([&](double x) { v = x; }, 0.0, 1.0, 0.1);
  t->tween_callback([&] { ++calls; });
  tree.frame(0.35);
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(v, 0.5, 1e-9);  // 0.05 s into the fourth loop
  EXPECT_TRUE(t->is_running());
}

// Such a loop uses up no time, so repeating until the frame's time is spent would never end. One
// pass per frame is the rule that prevents this.
TEST_F(TweenTest, EndlessLoopOfZeroLengthRunsOncePerFrame) {
  int calls = 0;
  owner->create_tween()->set_loops(0).tween_callback([&] { ++calls; });
  tree.frame(0.1);
  tree.frame(0.1);
  EXPECT_EQ(calls, 2);
}

// Half the duration has passed. This easing is ahead of linear there, so the value must exceed the
// linear midpoint of 6.
TEST_F(TweenTest, EasingShapesTheProgress) {
  double v = 0;
  owner->create_tween()
      ->tween_property<double>([&](double x) { v = x; }, 3.0, 9.0, 0.2)
      .set_trans(Trans::Back)
      .set_ease(Ease::Out);
  tree.frame(0.1);
  EXPECT_NEAR(v, 3.0 + 6.0 * ease(Trans::Back, Ease::Out, 0.5), 1e-9);
  EXPECT_GT(v, 3.0 + 6.0 * 0.5);
}

// The setter does nothing, so the redraws come from the tween itself. The first frame keeps the
// initial recording out of the count, and the last two frames come after the end and must add
// none.
TEST_F(TweenTest, PropertyWritesRedrawTheOwningItem) {
  tree.frame(0.01);
  const int before = owner->draws;
  owner->create_tween()->tween_property<double>([](double) {}, 0.0, 1.0, 0.05);
  for (int i = 0; i < 5; ++i)
    tree.frame(0.02);
  EXPECT_EQ(owner->draws - before, 3);  // 0.02, 0.04 and the end at 0.06
}

TEST_F(TweenTest, KillStopsWithoutFinishing) {
  double v = 0;
  int finished = 0;
  Tween* t = owner->create_tween();
  t->tween_property<double>([&](double x) { v = x; }, 0.0, 1.0, 1.0);
  t->finished.connect([&] { ++finished; });
  const Handle<Tween> h(t);
  tree.frame(0.5);
  // The killed tween can still be asked right here, but the next frame frees it, so only the
  // handle may be used after that.
  t->kill();
  EXPECT_FALSE(t->is_running());
  tree.frame(0.6);
  EXPECT_NEAR(v, 0.5, 1e-9);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(h.alive());
}

// Both callbacks take no time and would run in the same frame. The tween must check for the kill
// after each callback before it starts the next step.
TEST_F(TweenTest, CallbackMayKillItsOwnTween) {
  int after = 0;
  Tween* t = owner->create_tween();
  t->tween_callback([&] { t->kill(); });
  t->tween_callback([&] { ++after; });
  tree.frame(0.1);
  EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace obb
