// A new player's first session on the campaign as packaged: the title on the first start ever,
// level 1 with the HUD, HOW TO PLAY from the menu running the tutorial to its end by following the
// hints it shows on its own, the closing text, the return to level 1, and a restart soon after
// skipping the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "hint_trail.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path DATA_DIR = OBB_BUILD_DATA_DIR;

class FirstStart : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"splash_level.json", "level_0.json", "level_1.json"}) {
      if (!fs::is_regular_file(DATA_DIR / "puzzles" / file))
        GTEST_SKIP() << "the build tree's campaign has no " << file;
    }
  }
  // The game on the build tree's data; a first start ever unless `keep_user_dir`.
  test::GameRun run(const std::string& script, bool keep_user_dir = false) {
    if (!keep_user_dir)
      fs::remove_all(dir.path() / "user");
    dir.write("script.txt", script);
    return test::run_headless_game(dir.path() / "script.txt", DATA_DIR, dir.path() / "user",
                                   dir.path() / "out.txt");
  }
  std::string dump(const std::string& name) const {
    return "dump " + (dir.path() / name).string() + "\n";
  }
  json read(const std::string& name) const {
    return test::read_json(dir.path() / name).value_or(json());
  }

  test::TempDir dir;
};

bool has_button(const json& d, const std::string& name) {
  for (const json& b : test::member(d, "buttons")) {
    if (b["name"] == name)
      return true;
  }
  return false;
}

TEST_F(FirstStart, TitleLevelOneTheWholeTutorialAndARestartWithoutTheTitle) {
  const std::string start =
      "wait 1\n" + dump("title.json") + "wait 10\n" + dump("level1.json") + "key M\nwait 0.1\n" +
      dump("menu.json") + "tapbutton HOW TO PLAY\nwait 0.5\n" + dump("tutorial.json") + "wait 1\n";
  // The tutorial shows each next move by itself, a second after the last one.
  const test::HintTrail trail = test::follow_hints(
      [this](const std::string& script) { return run(script); }, dir.path(), start,
      {.ask = "",
       .settle = "wait 2\n",
       .finished =
           [](const json& d) { return test::member(d, "flags")["tutorial_ending"] == true; },
       .max_moves = 12});
  ASSERT_EQ(trail.problem, "");
  EXPECT_EQ(trail.moves, test::shortest_solution(DATA_DIR / "puzzles", 0))
      << "from its start the tutorial's hints follow the shortest route";

  const test::GameRun first =
      run(trail.script + dump("closing.json") + "wait 3.5\n" + dump("back.json") + "pause\n");
  ASSERT_EQ(first.exit_code, 0) << first.output;

  const json title = read("title.json");
  EXPECT_EQ(title["scene"], "title");
  EXPECT_EQ(title["title"]["skipped"], false);

  const json level1 = read("level1.json");
  EXPECT_EQ(level1["scene"], "play");
  EXPECT_EQ(level1["level"]["number"], 1);
  EXPECT_EQ(level1["hud"]["label"], "1");
  for (const char* name : {"MenuButton", "HintButton", "UndoButton", "ResetButton", "SoundButton"})
    EXPECT_TRUE(has_button(level1, name)) << name;

  EXPECT_EQ(read("menu.json")["screens"], json::array({"main_menu"}));
  const json tutorial = read("tutorial.json");
  EXPECT_EQ(tutorial["screens"], json::array());
  EXPECT_EQ(tutorial["level"]["number"], 0);
  EXPECT_EQ(tutorial["hud"]["label"], "Tutorial");
  EXPECT_EQ(tutorial["flags"]["is_tutorial_mode"], true);
  EXPECT_EQ(tutorial["hint"]["arrows"], json::array()) << "the first hint comes at 1.0 s";

  const json closing = read("closing.json");
  EXPECT_EQ(closing["level"]["number"], 0);
  EXPECT_EQ(closing["hud"]["tutorial_text"], "Tutorial Complete!\nMoving to Level 1...");
  EXPECT_EQ(closing["flags"]["is_tutorial_mode"], true);

  const json back = read("back.json");
  EXPECT_EQ(back["level"]["number"], 1);
  EXPECT_EQ(back["hud"]["label"], "1");
  EXPECT_EQ(back["hud"]["tutorial_text"], "");
  EXPECT_EQ(back["flags"]["is_tutorial_mode"], false);
  EXPECT_EQ(back["flags"]["tutorial_ending"], false);
  EXPECT_EQ(back["pieces"].size(), level1["pieces"].size()) << "level 1 from its start";

  // The pause at the end of the session opened the relaunch window.
  const test::GameRun second = run("wait 0.5\n" + dump("restart.json"), true);
  ASSERT_EQ(second.exit_code, 0) << second.output;
  const json restart = read("restart.json");
  EXPECT_EQ(restart["scene"], "play");
  EXPECT_FALSE(restart.contains("title"));
  EXPECT_EQ(restart["level"]["number"], 1);
  EXPECT_NE(second.output.find("s after backgrounding - skipping splash"), std::string::npos)
      << second.output;
}

}  // namespace
}  // namespace obb
