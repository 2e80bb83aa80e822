// Ambient redraws: a slowly moving background asks for one every frame; while nothing else
// changes, the tree holds it back for its ambient interval, and the first frame with input or any
// other change on screen draws it at once. Without an interval (headless and scripted runs) it
// is drawn every frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas_item.h"
#include "engine/scene_tree.h"

namespace obb {
namespace {

// Like the board: its animation moves every frame and asks for an ambient redraw.
class MovingBackground : public CanvasItem {
 public:
  MovingBackground() : CanvasItem("Background") {}
  void process(double) override { queue_ambient_redraw(); }
  void draw(Canvas&) override { ++draws; }
  int draws = 0;
};

class AmbientRedrawTest : public ::testing::Test {
 protected:
  AmbientRedrawTest() {
    background = tree.root()->emplace_child<MovingBackground>();
    other = tree.root()->emplace_child<CanvasItem>();
    next_frame();  // the first drawing of new items waits for nothing
    EXPECT_TRUE(tree.visuals_changed());
    EXPECT_EQ(background->draws, 1);
  }

  // Runs the next 1/60 s frame; true when it changed what is on screen (so it is presented).
  bool next_frame() {
    tree.frame_at(static_cast<double>(++frame) / 60.0);
    return tree.visuals_changed();
  }

  // The frames, counted from 1, among the next n that are presented.
  std::vector<int> presented_frames(int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) {
      if (next_frame())
        out.push_back(i);
    }
    return out;
  }

  SceneTree tree;
  MovingBackground* background = nullptr;
  CanvasItem* other = nullptr;
  int frame = 0;
};

TEST_F(AmbientRedrawTest, WithoutAnIntervalEveryFrameIsDrawn) {
  EXPECT_EQ(tree.ambient_redraw_interval(), 0.0);  // the default: headless and scripted runs
  EXPECT_EQ(presented_frames(5), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(background->draws, 6);
}

TEST_F(AmbientRedrawTest, HeldUntilTheIntervalWhileNothingElseChanges) {
  tree.set_ambient_redraw_interval(0.09);  // every sixth frame of 1/60 s
  EXPECT_EQ(presented_frames(18), (std::vector<int>{6, 12, 18}));
  // Nothing is drawn on the frames in between, yet the loop keeps running them, so timers and
  // tweens still advance every frame.
  EXPECT_EQ(background->draws, 4);
  EXPECT_TRUE(tree.is_animating());
}

TEST_F(AmbientRedrawTest, AnyOtherChangeDrawsTheHeldBackgroundAtOnce) {
  tree.set_ambient_redraw_interval(0.09);
  ASSERT_FALSE(next_frame());

  struct Case {
    const char* change;
    void (*make)(SceneTree&, MovingBackground&, CanvasItem&);
  } cases[] = {
      {"input",
       [](SceneTree& t, MovingBackground&, CanvasItem&) {
         t.push_input(PointerMotionEvent{{10, 10}, {1, 0}, false});
       }},
      {"another item redraws",
       [](SceneTree&, MovingBackground&, CanvasItem& o) { o.queue_redraw(); }},
      {"another item moves",
       [](SceneTree&, MovingBackground&, CanvasItem& o) {
         o.set_position(o.position() + Vec2{1, 0});
       }},
      {"the background itself redraws",
       [](SceneTree&, MovingBackground& b, CanvasItem&) { b.queue_redraw(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_FALSE(next_frame());  // held
    const int draws = background->draws;
    c.make(tree, *background, *other);
    EXPECT_TRUE(next_frame());
    EXPECT_EQ(background->draws, draws + 1);
    // The interval starts again from the frame that drew it.
    EXPECT_EQ(presented_frames(6), (std::vector<int>{6}));
  }
}

}  // namespace
}  // namespace obb
