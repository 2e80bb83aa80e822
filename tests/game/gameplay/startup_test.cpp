// The play scene's start-up: its steps in order, the systems made from the factories the app
// registers (and skipped when there is none), the global analytics object and the feed client
// reached through their narrow interfaces, and the dump sections going with the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "calls/system_factories.h"
#include "engine/canvas_layer.h"
#include "engine/console.h"
#include "engine/dump.h"
#include "engine/scene_tree.h"
#include "file_roots.h"
#include "gameplay/game_manager.h"

namespace obb::test {
namespace {

// One log shared by the doubles below, so that the order of calls across different objects can be
// compared as a single list. It lives as long as the process, which is why the fixture empties it
// for each test.
std::vector<std::string>& events() {
  static std::vector<std::string> log;
  return log;
}

// Stands in for the analytics object and notes each call by name, dropping the parameters except
// for hints. A hint of kind 1 on level 3 would be logged as "hint_used 1 3".
class FakeAnalytics : public Node, public AnalyticsCalls {
 public:
  FakeAnalytics() : Node("AnalyticsManager") {}
  void log_event(const std::string& name, const analytics::Params& /*params*/) override {
    events().push_back(name);
  }
  void log_app_open() override { events().push_back("app_open"); }
  void log_game_start() override { events().push_back("game_start"); }
  void log_level_start(int /*level*/) override { events().push_back("level_start"); }
  void log_level_complete(int /*level*/, const std::string& /*difficulty*/) override {
    events().push_back("level_complete");
  }
  void log_tutorial_start() override { events().push_back("tutorial_begin"); }
  void log_hint_used(int hint_kind, int level_number) override {
    events().push_back("hint_used " + std::to_string(hint_kind) + " " +
                       std::to_string(level_number));
  }
};

// Only the flush of pending ratings is recorded, as it is the call the start-up test looks for.
// The queries give plain answers: an id is its own title, and there is no band and no neighbour.
class FakeFeed : public Node, public FeedCalls {
 public:
  void flush_pending_ratings(SaveManager& /*save*/) override { events().push_back("flush"); }
  std::string get_level_title(const std::string& id) const override { return id; }
  std::string get_level_band(const std::string& /*id*/) const override { return ""; }
  std::string get_neighbor_id(const std::string& /*id*/, int /*step*/) const override { return ""; }
};

class StartUp : public ::testing::Test {
 protected:
  // The log is emptied before each test, so entries from an earlier one cannot enter the
  // comparison.
  StartUp() { events().clear(); }
  ~StartUp() override {
    // The factories are registered globally and outlive the fixture. Setting each name to an empty
    // function takes it out again, or the next test would start with this test's doubles.
    for (const char* name : {"MenuManager", "FeedManager", "HintManager"})
      SystemFactories::set(name, {});
  }
  // With `bare`, the factories the play scene registers are taken away again before it starts.
  void start(bool bare = false) {
    tree.set_screen_size({720, 1280});
    tree.change_scene([bare] {
      std::unique_ptr<Node> scene = make_play_scene();
      // make_play_scene() registers the hint factory itself, so it can be taken away only after
      // that call. It must also happen before the scene is handed to the tree, because start-up
      // would then already have used it.
      if (bare)
        SystemFactories::set("HintManager", {});
      return scene;
    });
    // The controller is read only after two frames, when the scene is in place and its start-up
    // has run. `gm` stays null if the current scene is not a GameManager.
    frames(2);
    gm = dynamic_cast<GameManager*>(tree.current_scene());
  }
  void frames(int n) {
    // `tick` carries on from one call to the next, so the clock never runs backwards within a
    // test.
    for (int i = 0; i < n; ++i)
      tree.frame_at(static_cast<double>(++tick) / 60.0);
  }
  // The names of the controller's children, in order.
  std::vector<std::string> children() const {
    std::vector<std::string> names;
    for (const Node* c : gm->children())
      names.push_back(c->name());
    return names;
  }
  // Gives the index of the first console line that contains the text, or the number of lines when
  // there is none. Callers therefore compare the result with lines().size() to learn whether it
  // was found.
  size_t line_of(const std::string& text) const {
    const auto& lines = console.lines();
    return static_cast<size_t>(
        std::find_if(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
        lines.begin());
  }

  FileRoots roots;
  console::Capture console;
  // Members are destroyed in reverse order, so the tree and its nodes go before the console
  // capture and the folders declared above it.
  SceneTree tree;
  std::uint64_t tick = 0;
  GameManager* gm = nullptr;
};

TEST_F(StartUp, WithoutRegisteredSystemsTheStepsSkipThemInOrder) {
  start(true);
  ASSERT_NE(gm, nullptr);
  const std::vector<std::string> names = children();
  for (const char* absent : {"MenuManager", "MenuLayer", "LevelSelectLayer", "FeedManager",
                             "FeedBrowserLayer", "HintManager"})
    EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
  EXPECT_TRUE(gm->services->save_manager.alive());
  ASSERT_TRUE(gm->services->solution_loader.alive());
  const auto lines = {"AnalyticsManager not found - analytics disabled", "Save system initialized",
                      "Main game loaded successfully"};
  // Each line must be found at or after the place of the one before it, which turns the list into
  // a check of the order of the steps and not only of their presence.
  size_t previous = 0;
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const size_t at = line_of(line);
    ASSERT_LT(at, console.lines().size());
    EXPECT_GE(at, previous);
    previous = at;
  }
  EXPECT_TRUE(events().empty());
}

TEST_F(StartUp, RegisteredSystemsAreMadeOnTheirLayersAndReachedThroughTheirCalls) {
  SystemFactories::set("MenuManager",
                       [](const std::shared_ptr<Services>&) { return std::make_unique<Node>(); });
  SystemFactories::set("FeedManager", [](const std::shared_ptr<Services>& s) {
    auto feed = std::make_unique<FakeFeed>();
    // The factory itself puts the feed into the services, while the object is still at hand and
    // before ownership passes to the caller. The menu factory above does nothing of the kind.
    s->feed_manager = feed.get();
    return feed;
  });
  // The analytics double hangs on the tree's root, outside the play scene, and must be in place
  // before start(), because the first two events are logged during start-up.
  run_analytics() = tree.root()->emplace_child<FakeAnalytics>();
  start();
  ASSERT_NE(gm, nullptr);
  const std::vector<std::string> names = children();
  const auto layer = std::find(names.begin(), names.end(), "MenuLayer");
  ASSERT_NE(layer, names.end());
  // A system is added right after its layer, as the next child of the controller. The factory
  // returned an unnamed node, so the name found here was given to it during start-up.
  EXPECT_EQ(*(layer + 1), "MenuManager");
  EXPECT_EQ(dynamic_cast<CanvasLayer*>(gm->find_child("MenuLayer"))->layer(), 99);
  EXPECT_FALSE(gm->services->menu_manager.alive()) << "a plain node answers no menu calls";
  EXPECT_TRUE(gm->services->feed_manager.alive());
  EXPECT_FALSE(gm->services->level_select_manager.alive());
  EXPECT_EQ(gm->find_child("LevelSelectManager"), nullptr);
  EXPECT_EQ(events(), (std::vector<std::string>{"app_open", "game_start", "flush"}));
  EXPECT_LT(line_of("AnalyticsManager found"), console.lines().size());
}

TEST_F(StartUp, TheGameplaysDumpSectionsLeaveWithThePlayScene) {
  // A "scene" section exists before the play scene starts. The play scene's own section must cover
  // it while it runs and uncover it again on leaving, so the dump reads "play" first and "run
  // default" afterwards.
  DumpRegistry::add_section("scene", [] { return nlohmann::json("run default"); });
  start();
  nlohmann::json dump = DumpRegistry::build();
  EXPECT_EQ(dump["scene"], "play");
  EXPECT_TRUE(dump["level"].is_object());
  EXPECT_TRUE(dump["progress"].is_object());
  EXPECT_TRUE(dump["pieces"].is_array());

  tree.change_scene([] { return std::make_unique<Node>("Elsewhere"); });
  frames(1);
  dump = DumpRegistry::build();
  EXPECT_EQ(dump["scene"], "run default");
  for (const char* gone : {"level", "progress", "pieces", "undo_depth", "flags", "selection"})
    EXPECT_FALSE(dump.contains(gone)) << gone;
  // The fixture resets only the factories, so the section added by this test has to be removed by
  // hand to keep it out of later dumps.
  DumpRegistry::remove_section("scene");
}

}  // namespace
}  // namespace obb::test
