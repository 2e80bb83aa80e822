// The hint menu as the HUD's hint button opens it over a level with a recorded solution: its
// buttons in the dump, and a golden screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "golden_image.h"
#include "temp_dir.h"

namespace obb {
namespace {

using nlohmann::json;

// Three single cells; level files count rows upward. 1 slides right onto 2, then 3 up onto both.
constexpr const char* LEVEL = R"({"grid_size": 8, "difficulty": 2.5, "polyominos": [
  {"poly_id": 1, "color": [66, 135, 245], "tiles": [[0, 7]]},
  {"poly_id": 2, "color": [230, 60, 60], "tiles": [[7, 7]]},
  {"poly_id": 3, "color": [126, 211, 33], "tiles": [[7, 0]]}
]})";
constexpr const char* SOLUTION = R"({"moves": [[1, [1, 0]], [3, [0, 1]]], "solution_length": 2,
  "puzzle_file": "level_1.json", "solved": true})";

TEST(HintMenu, OpensOverTheBoardWithItsThreeChoices) {
  test::TempDir dir;
  dir.write("data/puzzles/level_1.json", LEVEL);
  dir.write("data/puzzles/level_1_solution.json", SOLUTION);
  test::link_build_data(dir.path() / "data", {"fonts", "icons"});
  dir.write("user/settings.cfg", test::settings_paused_a_minute_ago());
  const std::string shot = (dir.path() / "hint_menu.png").string();
  const std::string dumped = (dir.path() / "menu.json").string();
  dir.write("script.txt", "wait 0.5\ntapbutton HintButton\nwait 0.3\nscreenshot " + shot +
                              "\ndump " + dumped + "\n");
  const test::GameRun game = test::run_headless_game(dir.path() / "script.txt", dir.path() / "data",
                                                     dir.path() / "user", dir.path() / "out.txt");
  ASSERT_EQ(game.exit_code, 0) << game.output;

  const json menu = test::read_json(dumped).value_or(json());
  EXPECT_EQ(menu["screens"], json::array({"hint_menu"}));
  std::vector<std::string> topmost;
  for (const json& b : menu["buttons"])
    topmost.push_back(b["text"]);
  topmost.resize(std::min<size_t>(topmost.size(), 3));
  // The dump lists the topmost first: the menu's last button first.
  EXPECT_EQ(topmost, (std::vector<std::string>{"CANCEL", "SHOW FINAL SHAPE", "SHOW NEXT MOVE"}));

  const std::string golden = std::string(OBB_SOURCE_DIR) + "/tests/scenario/hints/golden/";
  EXPECT_EQ(test::compare_with_golden(shot, golden + "hint_menu.png"), "");
}

}  // namespace
}  // namespace obb
