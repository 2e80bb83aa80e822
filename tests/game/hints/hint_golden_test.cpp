// Golden screenshots of the hint visuals in the real binary's play scene, headless on the virtual
// clock: the bouncing arrow of a next-move hint with its label, and the outline of a final shape.
// OBB_UPDATE_GOLDEN=1 writes the images taken over the golden ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../gameplay/play_harness.h"
#include "app/scenes.h"
#include "calls/hint_calls.h"
#include "calls/system_factories.h"
#include "engine/app.h"
#include "golden_image.h"
#include "hints/hint_manager.h"
#include "temp_dir.h"

namespace obb::test {
namespace {

// Asks the scene's hint manager for a hint a little after the start.
class HintTrigger : public Node {
 public:
  explicit HintTrigger(int kind) : Node("HintTrigger"), kind_(kind) {}
  void enter_tree() override {
    start_timer(0.5, [this] {
      const auto* gm = dynamic_cast<GameManager*>(parent());
      if (auto* h =
              gm != nullptr ? dynamic_cast<HintCalls*>(gm->services->hint_manager.get()) : nullptr)
        h->request_hint(kind_);
    });
  }

 private:
  int kind_;
};

// An 8 x 8 level: an L that drops onto a bar, and a cell the merged piece then meets.
const std::string L_ON_BAR_LEVEL =
    level_json(8, movable(8, 1, {{2, 1}, {2, 2}, {3, 2}}, "[66, 135, 245]") + ", " +
                      movable(8, 2, {{1, 6}, {2, 6}, {3, 6}}, "[230, 60, 60]") + ", " +
                      movable(8, 3, {{6, 5}}, "[126, 211, 33]") + ", " + barrier(8, {{0, 0}}));
const std::string L_ON_BAR_SOLUTION = R"({"moves": [[1, [0, -1]], [1, [1, 0]]]})";

struct Shot {
  const char* name;
  int kind;
};

class HintGolden : public ::testing::TestWithParam<Shot> {};

TEST_P(HintGolden, MatchesTheGoldenImage) {
  const Shot& shot = GetParam();
  TempDir dir;
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::create_directories(data / "puzzles");
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(OBB_BINARY_DIR) + "/data")) {
    if (entry.path().filename() != "puzzles")
      std::filesystem::create_directory_symlink(entry.path(), data / entry.path().filename());
  }
  dir.write("data/puzzles/level_1.json", L_ON_BAR_LEVEL);
  dir.write("data/puzzles/level_1_solution.json", L_ON_BAR_SOLUTION);
  dir.write("user/settings.cfg", "[game]\nfirst_time_playing=false\n");
  const std::string png = (dir.path() / (std::string(shot.name) + ".png")).string();
  dir.write("script.txt", "wait 1.1\nscreenshot " + png + "\nquit\n");

  AppOptions options;
  options.headless = true;
  options.script_path = (dir.path() / "script.txt").string();
  options.seed = 11;
  options.data_dir = data.string();
  options.user_dir = (dir.path() / "user").string();
  const int kind = shot.kind;
  register_hint_factory();
  ASSERT_EQ(App(options).run([kind] {
    std::unique_ptr<Node> scene = make_play_scene();
    scene->emplace_child<HintTrigger>(kind);
    return scene;
  }),
            0);
  EXPECT_EQ(compare_with_golden(png, std::string(OBB_SOURCE_DIR) + "/tests/game/hints/golden/" +
                                         shot.name + ".png"),
            "");
}

INSTANTIATE_TEST_SUITE_P(Shots, HintGolden,
                         ::testing::Values(Shot{"next_move_arrow", 1},
                                           Shot{"final_shape_outline", 0}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace obb::test
