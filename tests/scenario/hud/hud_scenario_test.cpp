// The HUD of the real game, pressed as a player would with tapbutton: every button of the bars,
// a solve with its rating row, the text fallbacks on a data folder without icons, and golden
// screenshots of the HUD on a level and of the rating row after a solve.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "golden_image.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Three single cells (board cells, y down): 1 at (0,0), 2 at (7,0), 3 at (7,7). A swipe of 1 to the
// right merges it with 2; a swipe of 3 up then merges it with them and solves the level.
// Level files count rows upward.
constexpr const char* LEVEL_1 = R"({"grid_size": 8, "difficulty": 2.5, "polyominos": [
  {"poly_id": 1, "color": [66, 135, 245], "tiles": [[0, 7]]},
  {"poly_id": 2, "color": [230, 60, 60], "tiles": [[7, 7]]},
  {"poly_id": 3, "color": [126, 211, 33], "tiles": [[7, 0]]}
]})";
// Rows count upward, so both cells lie on the bottom row of the board, at (0,7) and (7,7) with y
// down. The tests open this level to check the HUD after a level change and make no move on it.
constexpr const char* LEVEL_2 = R"({"grid_size": 8, "difficulty": 1.0, "polyominos": [
  {"poly_id": 1, "color": [245, 166, 35], "tiles": [[0, 0]]},
  {"poly_id": 2, "color": [180, 90, 220], "tiles": [[7, 0]]}
]})";

// Runs the game headless on a small data folder of its own. gtest builds a new fixture for each
// test, so the settings and progress the game saves under user/ do not carry over from one test to
// the next.
class HudScenario : public ::testing::Test {
 protected:
  // The default argument lets TEST_F build the fixture with no arguments. The level files are
  // written first because create_directory_symlink does not create the parent folder data/ that
  // the links go into.
  explicit HudScenario(bool with_icons = true) {
    dir.write("data/puzzles/level_1.json", LEVEL_1);
    dir.write("data/puzzles/level_2.json", LEVEL_2);
    const fs::path build_data = OBB_BUILD_DATA_DIR;
    fs::create_directory_symlink(build_data / "fonts", dir.path() / "data/fonts");
    // Without this link the game finds no icons/ in its data folder, which is what puts its
    // buttons on their text fallbacks.
    if (with_icons)
      fs::create_directory_symlink(build_data / "icons", dir.path() / "data/icons");
  }

  test::GameRun run(const std::string& script) {
    dir.write("script.txt", script);
    return test::run_headless_game(dir.path() / "script.txt", dir.path() / "data",
                                   dir.path() / "user", dir.path() / "out.txt");
  }
  std::string path(const std::string& name) const { return (dir.path() / name).string(); }
  // A dump that cannot be read becomes a null value. Looking up a key in a const null json throws,
  // so a missing dump fails the test instead of passing unnoticed.
  json dump(const std::string& name) const {
    return test::read_json(dir.path() / name).value_or(json());
  }

  test::TempDir dir;
};

// One session makes all the dumps, so each step builds on the ones before: the first swipe is
// repeated because the undo took it back, and the level must be solved before NextButton is
// enabled. The checks run after the game has exited.
TEST_F(HudScenario, EveryHudButtonDoesItsPart) {
  const test::GameRun r =
      run("wait 0.5\n"
          "dump " +
          path("start.json") +
          "\n"
          "tapbutton GradientButton\n"
          "tapbutton SoundButton\n"
          "swipecell 0 0 right\n"
          "wait 1.5\n"
          "dump " +
          path("moved.json") +
          "\n"
          "tapbutton UndoButton\n"
          "wait 0.3\n"
          "dump " +
          path("undone.json") +
          "\n"
          "swipecell 0 0 right\n"
          "wait 1.5\n"
          "swipecell 7 7 up\n"
          "wait 1.8\n"
          "dump " +
          path("solving.json") +
          "\n"
          "wait 4\n"
          "dump " +
          path("solved.json") +
          "\n"
          "tapbutton Brutal\n"
          "dump " +
          path("rated.json") +
          "\n"
          "tapbutton NextButton\n"
          "wait 0.5\n"
          "dump " +
          path("level2.json") +
          "\n"
          "tapbutton PrevButton\n"
          "wait 0.5\n"
          "tapbutton ResetButton\n"
          "tapbutton MenuButton\n"
          "tapbutton HintButton\n"
          "wait 0.3\n"
          "dump " +
          path("end.json") + "\n");
  // Stops here on failure, since a script that broke off would leave later dumps unwritten.
  ASSERT_EQ(r.exit_code, 0) << r.output;

  const json start = dump("start.json");
  EXPECT_EQ(start["hud"]["label"], "1");
  // The difficulty of 2.5 gives two full stars, one half star and two empty ones.
  EXPECT_EQ(start["hud"]["stars"], json({"full", "full", "half", "empty", "empty"}));
  EXPECT_EQ(test::dumped_button(start, "PrevButton")["disabled"], true);
  EXPECT_EQ(test::dumped_button(start, "NextButton")["disabled"], true);
  EXPECT_EQ(test::dumped_button(start, "UndoButton")["icon"], "icons/nav_undo_gray.svg");
  EXPECT_EQ(test::dumped_button(start, "SoundButton")["icon"], "icons/sound_on.svg");
  EXPECT_EQ(test::dumped_button(start, "MenuButton")["rect"], json({20.0, 20.0, 80.0, 80.0}));

  const json moved = dump("moved.json");
  EXPECT_EQ(moved["undo_depth"], 1);
  EXPECT_EQ(test::dumped_button(moved, "UndoButton")["disabled"], false);
  EXPECT_EQ(test::dumped_button(moved, "GradientButton")["icon"], "icons/mesh_gradient.svg");
  EXPECT_EQ(test::dumped_button(moved, "SoundButton")["icon"], "icons/sound_off.svg");
  const json undone = dump("undone.json");
  EXPECT_EQ(undone["undo_depth"], 0);
  // The swipe had merged 1 with 2 and left two pieces; the undo brings back all three.
  EXPECT_EQ(undone["pieces"].size(), 3u);

  // Taken 1.8 s after the solving swipe, while the message is up. The next dump comes 4 s later,
  // when the message has given way to the rating row.
  const json solving = dump("solving.json");
  EXPECT_EQ(solving["hud"]["solved_text"], "Solved!");
  const json solved = dump("solved.json");
  EXPECT_EQ(solved["hud"]["solved_text"], "");
  EXPECT_EQ(solved["hud"]["rating"],
            json({{"shown", true}, {"prompt", "How hard was that?"}, {"selected", 0}}));
  EXPECT_EQ(test::dumped_button(solved, "NextButton")["disabled"], false);
  // The script taps this button by the text it shows, while the dump is searched by its name; the
  // 5 in the name is the rating expected below.
  EXPECT_EQ(test::dumped_button(solved, "RatingButton5")["text"], "Brutal");

  const json rated = dump("rated.json");
  EXPECT_EQ(rated["hud"]["rating"]["prompt"], "Thanks!");
  EXPECT_EQ(rated["hud"]["rating"]["selected"], 5);
  EXPECT_EQ(rated["progress"]["difficulty_ratings"]["level_1"], 5);

  const json level2 = dump("level2.json");
  EXPECT_EQ(level2["hud"]["label"], "2");
  EXPECT_EQ(level2["hud"]["rating"]["shown"], false);
  EXPECT_EQ(test::dumped_button(level2, "PrevButton")["disabled"], false);
  // A null result means the dump has no such button: the rating row is gone on the new level.
  EXPECT_TRUE(test::dumped_button(level2, "RatingButton5").is_null());

  const json end = dump("end.json");
  EXPECT_EQ(end["level"]["number"], 1);
  EXPECT_EQ(end["hud"]["label"], "1");
  // The menu button opens the main menu, which then lies over the hint button.
  EXPECT_EQ(end["screens"], json::array({"main_menu"}));
  // Either name will do for the resume button; the check fails only when both lookups come back
  // null.
  EXPECT_FALSE(test::dumped_button(end, "RESUME").is_null() &&
               test::dumped_button(end, "ResumeButton").is_null());

  const std::string settings = test::read_text(dir.path() / "user/settings.cfg");
  EXPECT_NE(settings.find("gradient_type=\"mesh\""), std::string::npos) << settings;
  EXPECT_NE(settings.find("sound_enabled=false"), std::string::npos) << settings;
}

// The script stops with exit code 1 and names the failing line, here the second. The button name
// runs to the end of the line, spaces included.
TEST_F(HudScenario, TapbuttonReportsAMissingButton) {
  const test::GameRun r = run("wait 0.2\ntapbutton No Such Button\n");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("script:2: tapbutton: no visible button named or showing "
                          "'No Such Button'"),
            std::string::npos)
      << r.output;
}

// Same levels and helpers, with the icons left out of the data folder.
class HudScenarioWithoutIcons : public HudScenario {
 protected:
  HudScenarioWithoutIcons() : HudScenario(false) {}
};

TEST_F(HudScenarioWithoutIcons, ButtonsShowTheirTexts) {
  const test::GameRun r =
      run("wait 0.5\n"
          "dump " +
          path("start.json") +
          "\n"
          "tapbutton SOUND\n"
          "dump " +
          path("muted.json") + "\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const json start = dump("start.json");
  EXPECT_EQ(test::dumped_button(start, "MenuButton")["text"], "MENU");
  EXPECT_EQ(test::dumped_button(start, "HintButton")["text"], "HINT");
  EXPECT_EQ(test::dumped_button(start, "SoundButton")["text"], "SOUND");
  EXPECT_EQ(test::dumped_button(start, "SoundButton")["icon"], "");
  // Muting changes the text itself, as there is no icon to show the state.
  EXPECT_EQ(test::dumped_button(dump("muted.json"), "SoundButton")["text"], "MUTE");
  // The missing star image is logged as an error, yet the game still exits with 0.
  EXPECT_NE(r.output.find("ERROR: Failed to load star icon from: icons/star_white.png"),
            std::string::npos);
}

// The 5.5 s wait outlasts the solved message, so that the rating row is up when Medium is tapped;
// a tap on a button that is not visible would end the script with exit code 1.
TEST_F(HudScenario, GoldenScreenshots) {
  const test::GameRun r =
      run("wait 0.5\n"
          "screenshot " +
          path("hud_level.png") +
          "\n"
          "swipecell 0 0 right\n"
          "wait 1.5\n"
          "swipecell 7 7 up\n"
          "wait 5.5\n"
          "tapbutton Medium\n"
          "wait 0.2\n"
          "screenshot " +
          path("rating_row.png") + "\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string golden = std::string(OBB_SOURCE_DIR) + "/tests/scenario/hud/golden/";
  // An empty result means the images match; otherwise gtest prints the returned text.
  EXPECT_EQ(test::compare_with_golden(path("hud_level.png"), golden + "hud_level.png"), "");
  EXPECT_EQ(test::compare_with_golden(path("rating_row.png"), golden + "rating_row.png"), "");
}

}  // namespace
}  // namespace obb
