// Every analytics event of the gameplay with its parameters, through the real global
// "AnalyticsManager" on a platform faked as a phone, into a recording service binding.
#include <gtest/gtest.h>

#include "analytics/analytics_manager.h"
#include "app/scenes.h"
#include "board/grid.h"
#include "engine/console.h"
#include "engine/os.h"
#include "engine/scene_tree.h"
#include "file_roots.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"

namespace obb::test {
namespace {

// Stands in for the platform's analytics service: it offers "logEvent" alone and keeps each call's
// event name and parameters in arrival order, which the tests read back by index or by name.
class RecordingBinding : public analytics::ServiceBinding {
 public:
  bool has_method(const std::string& method) const override { return method == "logEvent"; }
  void call(const std::string& /*method*/, const std::string& event,
            const analytics::Params& params) override {
    events.emplace_back(event, params);
  }
  std::vector<std::pair<std::string, analytics::Params>> events;
};

// The constructor sets the platform name and the binding before it creates the manager, so the
// manager starts with both in place, and its events land in the recording.
class AnalyticsEvents : public ::testing::Test {
 protected:
  AnalyticsEvents() {
    os::set_platform_name_source([] { return std::string("Android"); });
    analytics::install_bindings(&binding, {});
    // The difficulty of 2 written here comes back in level_complete as the string "2", while level
    // numbers stay integers.
    roots.write_data("puzzles/level_1.json", R"({"grid_size": 4, "difficulty": 2,
      "polyominos": [{"poly_id": 1, "tiles": [[0, 3]]}, {"poly_id": 2, "tiles": [[3, 3]]}]})");
    tree.set_screen_size({720, 1280});
    run_analytics() = tree.root()->emplace_child<AnalyticsManager>();
  }
  ~AnalyticsEvents() override {
    // Both settings are global and would outlive the test. The binding is a member of this
    // fixture, so its pointer has to be withdrawn before the members are destroyed.
    os::set_platform_name_source({});
    analytics::install_bindings(nullptr, {});
  }
  // The tick carries over between calls, so time keeps rising: a first frames(2) runs at 1/60 and
  // 2/60 s, and the next call goes on at 3/60.
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      tree.frame_at(static_cast<double>(++tick) / 60.0);
  }
  // Gives null when the scene in place after two frames is not a GameManager, so callers assert on
  // the result before using it.
  GameManager* start(SceneTree::SceneFactory scene) {
    tree.change_scene(std::move(scene));
    frames(2);
    return dynamic_cast<GameManager*>(tree.current_scene());
  }
  // Searches from the newest event back, so a repeated event gives its latest parameters. Null
  // parameters mean that it was never sent.
  analytics::Params last(const std::string& name) const {
    for (auto it = binding.events.rbegin(); it != binding.events.rend(); ++it) {
      if (it->first == name)
        return it->second;
    }
    return nullptr;
  }

  RecordingBinding binding;
  FileRoots roots;
  console::Capture console;
  SceneTree tree;
  std::int64_t tick = 0;
};

TEST_F(AnalyticsEvents, EveryEventOfThePlaySceneCarriesItsParameters) {
  GameManager* gm = start([] { return make_play_scene(); });
  ASSERT_NE(gm, nullptr);
  // An assertion, because the lines below index the first two events directly.
  ASSERT_GE(binding.events.size(), 2u);
  EXPECT_EQ(binding.events[0].first, "app_open");
  EXPECT_EQ(binding.events[1].first, "game_start");
  EXPECT_TRUE(last("level_start").is_null()) << "the first board is built without a level change";

  gm->reset_current_level();
  EXPECT_EQ(last("level_start"), (analytics::Params{{"level_number", 1}}));

  gm->services->level_manager->complete_level();
  EXPECT_EQ(last("level_complete"), (analytics::Params{{"level_number", 1}, {"difficulty", "2"}}));

  gm->_on_hint_used("SHOW_NEXT_MOVE");
  EXPECT_EQ(last("hint_used"),
            (analytics::Params{{"hint_type", "SHOW_NEXT_MOVE"}, {"level_number", 1}}));

  gm->submit_difficulty_rating("level_1", 4);
  EXPECT_EQ(last("difficulty_rated"), (analytics::Params{{"level_id", "level_1"}, {"rating", 4}}));

  // The count taken here is also the index of the next event to arrive, so at(before) is the first
  // one the tutorial sends.
  const size_t before = binding.events.size();
  gm->start_tutorial();
  EXPECT_EQ(binding.events.at(before).first, "tutorial_begin");
  EXPECT_EQ(binding.events.size(), before + 1) << "no level_start for the tutorial level";
}

// The services hold just analytics and a grid. Comparing the whole parameter set makes the test
// fail if a level_number of any value is sent.
TEST_F(AnalyticsEvents, AHintWithoutALevelManagerSendsNoLevelNumber) {
  GameManager* gm = start([] {
    auto services = std::make_shared<Services>();
    services->analytics = run_analytics();
    auto scene = std::make_unique<GameManager>(services);
    services->grid = scene->emplace_child<Grid>();
    return scene;
  });
  ASSERT_NE(gm, nullptr);
  gm->_on_hint_used("SHOW_SOLUTION_STATE");
  EXPECT_EQ(last("hint_used"), (analytics::Params{{"hint_type", "SHOW_SOLUTION_STATE"}}));
}

}  // namespace
}  // namespace obb::test
