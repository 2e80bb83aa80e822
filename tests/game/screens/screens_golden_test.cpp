// Golden screenshots of the main menu, its new-game confirmation and the level select screen with
// some levels completed, over a small campaign level, headless on the virtual clock with a fixed
// seed. The menus are opened the way a player opens them (the M key, taps at their buttons' places
// on the 720 x 1280 view); OBB_UPDATE_GOLDEN=1 writes the images over the golden ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scenes.h"
#include "engine/app.h"
#include "golden_image.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;

// Four coloured pieces and a barrier: a board that shows through the dimmed overlays.
constexpr const char* LEVEL =
    R"({"grid_size": 8, "polyominos": [)"
    R"({"poly_id": 0, "color": [230, 60, 60], "tiles": [[1, 7], [1, 6], [2, 6]]},)"
    R"({"poly_id": 1, "color": [66, 135, 245], "tiles": [[5, 1], [6, 1]]},)"
    R"({"poly_id": 2, "color": [126, 211, 33], "tiles": [[2, 2], [3, 2], [4, 2], [3, 1]]},)"
    R"({"poly_id": 3, "color": [245, 166, 35], "tiles": [[6, 5]]},)"
    R"({"piece_type": "BARRIER", "tiles": [[3, 4], [4, 4], [4, 3]]}]})";

constexpr int CAMPAIGN_LEVELS = 30;

struct Shot {
  const char* name;
  const char* script;  // before the screenshot
};

// The main menu's buttons on 720 x 1280: NEW GAME at y 811; LEVEL SELECT at y 551.
const Shot SHOTS[] = {
    {"main_menu", "wait 0.5\nkey M\nwait 0.2\n"},
    {"new_game_confirmation", "wait 0.5\nkey M\nwait 0.2\ntap 360 811\nwait 0.2\n"},
    {"level_select", "wait 0.5\nkey M\nwait 0.2\ntap 360 551\nwait 0.2\n"},
};

class ScreensGolden : public ::testing::TestWithParam<Shot> {};

TEST_P(ScreensGolden, MatchesTheGoldenImage) {
  const Shot& shot = GetParam();
  test::TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data / "puzzles");
  for (const auto& entry : fs::directory_iterator(std::string(OBB_BINARY_DIR) + "/data")) {
    if (entry.path().filename() != "puzzles")
      fs::create_directory_symlink(entry.path(), data / entry.path().filename());
  }
  for (int n = 1; n <= CAMPAIGN_LEVELS; ++n)
    dir.write("data/puzzles/level_" + std::to_string(n) + ".json", LEVEL);
  dir.write("user/game_save.json", R"({"current_level": 6, "completed_levels": [1, 2, 3, 4, 5],)"
                                   R"( "unlocked_levels": [1, 2, 3, 4, 5, 6]})");
  dir.write("user/settings.cfg",
            "[graphics]\ngradient_type=\"background\"\n[game]\n"
            "first_time_playing=false\n");
  const std::string png = (dir.path() / (std::string(shot.name) + ".png")).string();
  dir.write("script.txt", std::string(shot.script) + "screenshot " + png + "\nquit\n");

  register_system_factories();
  AppOptions options;
  options.headless = true;
  options.script_path = (dir.path() / "script.txt").string();
  options.seed = 11;
  options.data_dir = data.string();
  options.user_dir = (dir.path() / "user").string();
  ASSERT_EQ(App(options).run([] { return make_play_scene(); }), 0);
  EXPECT_EQ(test::compare_with_golden(png, std::string(OBB_SOURCE_DIR) +
                                               "/tests/game/screens/golden/" + shot.name + ".png"),
            "");
}

INSTANTIATE_TEST_SUITE_P(Shots, ScreensGolden, ::testing::ValuesIn(SHOTS),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace obb
