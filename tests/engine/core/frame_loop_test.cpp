// One frame's stages, in the order the game relies on, and the tick-exact clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/scene_tree.h"

namespace obb {
namespace {

// Global so that lambdas without captures and the nodes' own methods can write to one list. It
// survives between tests, so a test must clear it first.
std::vector<std::string> g_log;

class Recorder : public CanvasItem {
 public:
  Recorder() : CanvasItem("Recorder") {}
  void process(double) override { g_log.push_back("process"); }
  bool unhandled_input(const InputEvent&) override {
    g_log.push_back("input");
    return true;
  }
  void draw(Canvas&) override { g_log.push_back("draw"); }
};

// Its exit_tree() marks the point in the frame where queued frees are carried out.
class Doomed : public Node {
 public:
  Doomed() : Node("Doomed") {}
  void exit_tree() override { g_log.push_back("free"); }
};

TEST(FrameLoop, StagesRunInOrder) {
  g_log.clear();
  SceneTree tree;
  auto* rec = tree.root()->emplace_child<Recorder>();
  auto* doomed = tree.root()->emplace_child<Doomed>();
  // A new item is drawn without asking, so this frame gets that out of the way and the log is
  // cleared after it.
  tree.frame_at(1.0 / 60);  // first draw of the new item
  g_log.clear();

  tree.call_next_frame(rec, [] { g_log.push_back("next_frame"); });
  tree.push_input(KeyEvent{"Space", true});
  // A zero delay is due on the very next frame, in the timer stage.
  tree.create_timer(rec, 0.0, [] { g_log.push_back("timer"); });
  tree.create_tween(rec)->tween_callback([] { g_log.push_back("tween"); });
  tree.call_deferred(rec, [&] {
    g_log.push_back("deferred");
    // Queued during the flush: runs in the same flush, before the frees.
    tree.call_deferred(rec, [] { g_log.push_back("deferred_again"); });
    doomed->queue_free();
  });
  // An item already drawn is not drawn again until something changes, so the draw stage needs this
  // request to appear in the log.
  rec->queue_redraw();
  tree.frame_at(2.0 / 60);

  const std::vector<std::string> expected{"next_frame",     "input",   "timer",
                                          "tween",          "process", "deferred",
                                          "deferred_again", "free",    "draw"};
  EXPECT_EQ(g_log, expected);
}

TEST(FrameLoop, DeferredCallBetweenFramesRunsAtEndOfNextFrame) {
  SceneTree tree;
  int runs = 0;
  // A null owner ties the call to no node, so no node's end can drop it.
  tree.call_deferred(nullptr, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  tree.frame(1.0 / 60);
  EXPECT_EQ(runs, 1);
  tree.frame(1.0 / 60);
  EXPECT_EQ(runs, 1);
}

// A tick is 1/60 s, so 0.2 s from tick 7 is 12 ticks and fires on 19, and 3.7 s from tick 13 is
// 222 ticks and fires on 235. Rounding in the clock must not shift this by a tick. A zero timer
// made after tick 3 waits for tick 4.
TEST(FrameLoop, TimersFireOnTheTickTheyReach) {
  struct Case {
    int start_tick;
    double seconds;
    int fire_tick;
  };
  const Case cases[] = {{0, 0.5, 30}, {7, 0.2, 19}, {1, 1.0 / 60, 2}, {3, 0.0, 4}, {13, 3.7, 235}};
  for (const Case& c : cases) {
    SceneTree tree;
    for (int tick = 1; tick <= c.start_tick; ++tick)
      tree.frame_at(tick / 60.0);
    int fired_on = -1;
    tree.create_timer(tree.root(), c.seconds,
                      [&] { fired_on = static_cast<int>(tree.frame_count()); });
    // Runs up to five ticks too far, so that a late timer reports the tick it fired on instead of
    // -1.
    for (int tick = c.start_tick + 1; tick <= c.fire_tick + 5 && fired_on < 0; ++tick) {
      tree.frame_at(tick / 60.0);
    }
    EXPECT_EQ(fired_on, c.fire_tick) << "start " << c.start_tick << " + " << c.seconds << " s";
  }
}

TEST(FrameLoop, TimersFireByDeadlineThenCreationAndCanBeCancelled) {
  SceneTree tree;
  std::string order;
  tree.create_timer(nullptr, 0.2, [&] { order += "b"; });
  tree.create_timer(nullptr, 0.1, [&] { order += "a"; });
  tree.create_timer(nullptr, 0.2, [&] { order += "c"; });
  Timer cancelled = tree.create_timer(nullptr, 0.1, [&] { order += "x"; });
  EXPECT_TRUE(cancelled.is_active());
  EXPECT_DOUBLE_EQ(cancelled.time_left(), 0.1);
  cancelled.cancel();
  EXPECT_FALSE(cancelled.is_active());
  // One long frame passes all the deadlines at once, so the order comes from the timers: "a" is
  // due first although created second, and "b" precedes "c" by creation.
  tree.frame_at(0.5);
  EXPECT_EQ(order, "abc");
}

TEST(FrameLoop, WaitOneFrameResumesAtStartOfNextFrame) {
  SceneTree tree;
  std::vector<std::uint64_t> frames;
  tree.frame(0.1);
  tree.call_deferred(nullptr, [&] {
    tree.call_next_frame(nullptr, [&] { frames.push_back(tree.frame_count()); });
  });
  // The deferred call runs at the end of frame 2 and queues the next-frame call then, so that one
  // must wait for frame 3.
  tree.frame(0.1);
  EXPECT_TRUE(frames.empty());
  tree.frame(0.1);
  EXPECT_EQ(frames, std::vector<std::uint64_t>{3});
}

TEST(FrameLoop, IdleOnlyWhenNothingIsPending) {
  SceneTree tree;
  tree.frame(0.1);  // settles the initial change
  tree.frame(0.1);
  EXPECT_TRUE(tree.is_idle());
  EXPECT_FALSE(tree.next_timer_deadline().has_value());

  Timer t = tree.create_timer(nullptr, 2.0, [] {});
  EXPECT_FALSE(tree.is_idle());
  EXPECT_FALSE(tree.is_animating());  // only a timer: the loop may sleep until its deadline
  // The clock stands at 0.2 after two frames of 0.1, and the deadline is absolute: 0.2 + 2.0.
  EXPECT_DOUBLE_EQ(*tree.next_timer_deadline(), 2.2);
  t.cancel();
  EXPECT_TRUE(tree.is_idle());

  // An activity keeps the tree busy with nothing else pending, until its end_activity() call.
  tree.begin_activity();
  EXPECT_TRUE(tree.is_animating());
  tree.end_activity();
  EXPECT_TRUE(tree.is_idle());

  auto* item = tree.root()->emplace_child<CanvasItem>();
  EXPECT_TRUE(tree.is_animating());
  // The first frame draws the new item; the second finds nothing changed and lets the tree settle.
  tree.frame(0.1);
  tree.frame(0.1);
  EXPECT_TRUE(tree.is_idle());
  item->set_position({5, 5});
  EXPECT_TRUE(tree.is_animating());
  tree.frame(0.1);
  EXPECT_TRUE(tree.visuals_changed());
  tree.frame(0.1);
  EXPECT_FALSE(tree.visuals_changed());
  EXPECT_TRUE(tree.is_idle());
}

TEST(FrameLoop, ChangeSceneFreesTheOldSceneAtTheEndOfTheFrame) {
  SceneTree tree;
  // With no scene to replace, the new one is in place at once, before any frame.
  tree.change_scene([] { return std::make_unique<Node>("Title"); });
  ASSERT_NE(tree.current_scene(), nullptr);
  // A handle can still be asked whether the scene is alive after it is freed, which a raw pointer
  // cannot.
  const Handle<Node> title = tree.current_scene();
  EXPECT_EQ(title->get_path(), "/root/Title");

  std::string seen_in_process;
  tree.call_deferred(nullptr, [&] {
    tree.change_scene([] { return std::make_unique<Node>("Play"); });
    seen_in_process = tree.current_scene()->name();  // still the old one until the flush ends
  });
  tree.frame(0.1);
  EXPECT_EQ(seen_in_process, "Title");
  EXPECT_FALSE(title.alive());
  EXPECT_EQ(tree.current_scene()->name(), "Play");
  // The old scene has left the root too, so the two do not pile up.
  EXPECT_EQ(tree.root()->child_count(), 1u);
  EXPECT_TRUE(tree.current_scene()->is_ready());
}

TEST(FrameLoop, ScreenResizeIsAnnounced) {
  SceneTree tree;
  std::vector<Vec2> sizes;
  tree.screen_resized.connect([&](Vec2 s) { sizes.push_back(s); });
  tree.set_screen_size({720, 1280});  // unchanged: no notice
  tree.set_screen_size({720, 1560});
  EXPECT_EQ(sizes, std::vector<Vec2>{Vec2(720, 1560)});
  EXPECT_EQ(tree.screen_size(), Vec2(720, 1560));
}

}  // namespace
}  // namespace obb
