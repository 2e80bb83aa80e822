// The HUD of the real game across level changes: every way of changing the level leaves the
// previous, next, undo and reset buttons right for the new level at once; the tutorial keeps its
// look through a reset (the first hint again 1.0 s later), ends on a clean level 1, and P or N
// leave it for level 1; the background button shows an icon for every stored background type.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Board cells, y down (level files count rows upward). The tutorial: 1 at (0,0), 2 at (7,0), 3 at
// (7,7); 1 to the right merges it with 2, then 3 up solves it. Levels 1 to 3: 1 at (0,0), 2 at
// (7,7), which a slide of 1 to the right does not merge.
constexpr const char* TUTORIAL = R"({"grid_size": 8, "polyominos": [
  {"poly_id": 1, "color": [66, 135, 245], "tiles": [[0, 7]]},
  {"poly_id": 2, "color": [230, 60, 60], "tiles": [[7, 7]]},
  {"poly_id": 3, "color": [126, 211, 33], "tiles": [[7, 0]]}
]})";
constexpr const char* TUTORIAL_SOLUTION = R"({"moves": [[1, [1, 0]], [3, [0, -1]]],
  "solution_length": 2, "puzzle_file": "level_0.json", "solved": true})";
constexpr const char* LEVEL = R"({"grid_size": 8, "difficulty": 2.0, "polyominos": [
  {"poly_id": 1, "color": [245, 166, 35], "tiles": [[0, 7]]},
  {"poly_id": 2, "color": [180, 90, 220], "tiles": [[7, 0]]}
]})";

const json TUTORIAL_HINT = json::array({{{"dir", {1, 0}}, {"piece_id", 1}}});

// Level 3 in play, levels 1 and 2 solved.
constexpr const char* SAVE = R"({"current_level": 3, "unlocked_levels": [1, 2, 3],
  "completed_levels": [1, 2]})";

// The opening of every script: past the title into the play scene.
const std::string START = "tap 360 640\nwait 0.5\n";
const std::string START_TUTORIAL = START + "key M\nwait 0.1\ntapbutton HOW TO PLAY\n";

class LevelChangeScenario : public ::testing::Test, public test::ScriptFolder {
 protected:
  LevelChangeScenario() {
    dir.write("data/puzzles/level_0.json", TUTORIAL);
    dir.write("data/puzzles/level_0_solution.json", TUTORIAL_SOLUTION);
    for (int n = 1; n <= 3; ++n)
      dir.write("data/puzzles/level_" + std::to_string(n) + ".json", LEVEL);
    const fs::path build_data = OBB_BUILD_DATA_DIR;
    fs::create_directory_symlink(build_data / "fonts", dir.path() / "data/fonts");
    fs::create_directory_symlink(build_data / "icons", dir.path() / "data/icons");
  }
};

TEST_F(LevelChangeScenario, EveryLevelChangeRefreshesTheButtonsAtOnce) {
  const struct {
    const char* path;
    std::string commands;
    int level;
    bool prev_disabled;
    bool next_disabled;
  } cases[] = {
      {"new game confirmed", "key M\nwait 0.1\ntapbutton NEW GAME\nwait 0.1\ntapbutton CONFIRM\n",
       1, true, true},
      {"level select",
       "key M\nwait 0.1\ntapbutton LEVEL SELECT\nwait 0.1\ntapbutton LevelButton2\n", 2, false,
       false},
      {"previous", "tapbutton PrevButton\n", 2, false, false},
      {"reset", "tapbutton ResetButton\n", 3, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    fs::remove_all(dir.path() / "user");
    dir.write("user/game_save.json", SAVE);
    // A move first, so that undo and reset are enabled before the change.
    const test::GameRun r = run(START + "swipecell 0 0 right\nwait 1\n" + dump("moved.json") +
                                c.commands + "frames 1\n" + dump("changed.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_EQ(test::dumped_button(read("moved.json"), "ResetButton")["disabled"], false);
    const json d = read("changed.json");
    EXPECT_EQ(d["level"]["number"], c.level);
    EXPECT_EQ(d["hud"]["label"], std::to_string(c.level));
    EXPECT_EQ(d["undo_depth"], 0);
    EXPECT_EQ(test::dumped_button(d, "PrevButton")["disabled"], c.prev_disabled);
    EXPECT_EQ(test::dumped_button(d, "NextButton")["disabled"], c.next_disabled);
    EXPECT_EQ(test::dumped_button(d, "UndoButton")["disabled"], true);
    EXPECT_EQ(test::dumped_button(d, "ResetButton")["disabled"], true);
    EXPECT_EQ(test::dumped_button(d, "ResetButton")["icon"], "icons/nav_reset_gray.svg");
  }
}

void expect_tutorial_look(const json& d) {
  EXPECT_EQ(d["level"]["number"], 0);
  EXPECT_EQ(d["flags"]["is_tutorial_mode"], true);
  EXPECT_EQ(d["hud"]["label"], "Tutorial");
  EXPECT_EQ(d["hud"]["stars"], json::array());
  EXPECT_EQ(test::dumped_button(d, "PrevButton"), nullptr);
  EXPECT_EQ(test::dumped_button(d, "NextButton"), nullptr);
}

// Reset before any slide, and half a second after one (whose follow-up hint would come 1.0 s after
// it): either way the first hint comes 1.0 s after the reset, and not before.
TEST_F(LevelChangeScenario, AResetDuringTheTutorialStartsItOverInItsLook) {
  for (const std::string before_reset : {"", "swipecell 0 0 right\nwait 0.5\n"}) {
    SCOPED_TRACE(before_reset.empty() ? "no slide" : "after a slide");
    fs::remove_all(dir.path() / "user");
    const test::GameRun r = run(START_TUTORIAL + "wait 1.2\n" + dump("hinted.json") + before_reset +
                                "key R\nframes 1\n" + dump("reset.json") + "wait 0.9\n" +
                                dump("waiting.json") + "wait 0.3\n" + dump("hinted_again.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_EQ(read("hinted.json")["hint"]["arrows"], TUTORIAL_HINT);
    for (const char* name : {"reset.json", "waiting.json", "hinted_again.json"}) {
      SCOPED_TRACE(name);
      expect_tutorial_look(read(name));
    }
    EXPECT_EQ(read("reset.json")["pieces"].size(), 3u) << "level 0 from its start";
    EXPECT_EQ(read("reset.json")["hint"]["arrows"], json::array());
    EXPECT_EQ(read("waiting.json")["hint"]["arrows"], json::array()) << "1.0 s after the reset";
    EXPECT_EQ(read("hinted_again.json")["hint"]["arrows"], TUTORIAL_HINT);
  }
}

TEST_F(LevelChangeScenario, TheTutorialEndsOnAFreshLevelOne) {
  const test::GameRun r =
      run(START_TUTORIAL + "wait 1.2\nswipecell 0 0 right\nwait 1.5\nswipecell 7 7 up\nwait 5\n" +
          dump("after.json"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const json d = read("after.json");
  EXPECT_EQ(d["level"]["number"], 1);
  EXPECT_EQ(d["flags"]["is_tutorial_mode"], false);
  EXPECT_EQ(d["hud"]["label"], "1");
  EXPECT_EQ(test::dumped_button(d, "PrevButton")["disabled"], true);
  EXPECT_EQ(test::dumped_button(d, "NextButton")["disabled"], true);
  EXPECT_EQ(test::dumped_button(d, "UndoButton")["disabled"], true);
  EXPECT_EQ(test::dumped_button(d, "ResetButton")["disabled"], true);
  EXPECT_EQ(test::dumped_button(d, "ResetButton")["icon"], "icons/nav_reset_gray.svg");
}

TEST_F(LevelChangeScenario, PreviousAndNextLeaveTheTutorialForLevelOne) {
  for (const char* key : {"P", "N"}) {
    SCOPED_TRACE(key);
    fs::remove_all(dir.path() / "user");
    const test::GameRun r = run(START_TUTORIAL + "wait 1.2\nkey " + std::string(key) +
                                "\nframes 1\n" + dump("left.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const json d = read("left.json");
    EXPECT_EQ(d["level"]["number"], 1);
    EXPECT_EQ(d["flags"]["is_tutorial_mode"], false);
    EXPECT_EQ(d["hud"]["label"], "1");
    EXPECT_EQ(d["hud"]["stars"], json({"full", "full", "empty", "empty", "empty"}));
    EXPECT_EQ(d["hint"]["arrows"], json::array());
    EXPECT_EQ(test::dumped_button(d, "PrevButton")["disabled"], true);
    EXPECT_EQ(test::dumped_button(d, "NextButton")["disabled"], true);
    EXPECT_EQ(d["progress"]["current_level"], 1);
  }
}

TEST_F(LevelChangeScenario, EveryStoredBackgroundTypeShowsAnIconAndAPressFollowsTheCycle) {
  const struct {
    const char* stored;
    const char* icon;
    const char* pressed;
    const char* pressed_icon;
  } cases[] = {
      {"background", "icons/linear_gradient.svg", "mesh", "icons/mesh_gradient.svg"},
      {"mesh", "icons/mesh_gradient.svg", "solid", "icons/solid_color.svg"},
      {"solid", "icons/solid_color.svg", "background", "icons/linear_gradient.svg"},
      {"linear", "icons/linear_gradient.svg", "background", "icons/linear_gradient.svg"},
      {"diagonal", "icons/linear_gradient.svg", "background", "icons/linear_gradient.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    fs::remove_all(dir.path() / "user");
    dir.write("user/settings.cfg", std::string("[graphics]\ngradient_type=\"") + c.stored + "\"\n");
    const test::GameRun r = run(START + dump("start.json") +
                                "tapbutton GradientButton\nframes 1\n" + dump("pressed.json"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(test::dumped_button(read("start.json"), "GradientButton")["icon"], c.icon);
    EXPECT_EQ(test::dumped_button(read("pressed.json"), "GradientButton")["icon"], c.pressed_icon);
    EXPECT_NE(test::read_text(dir.path() / "user/settings.cfg")
                  .find(std::string("gradient_type=\"") + c.pressed + "\""),
              std::string::npos);
  }
}

}  // namespace
}  // namespace obb
