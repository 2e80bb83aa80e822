// The menus of the real game, driven by scripts as a player would: M opens the main menu, a tap at
// NEW GAME opens the confirmation, Escape cancels it; LEVEL SELECT opens the grid and a tap at a
// button plays that level; Escape closes whatever is open and quits once nothing is. The dumps'
// `screens` list the open overlays.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* LEVEL = R"({"grid_size": 8, "polyominos": [
  {"poly_id": 0, "color": [0, 0, 255], "tiles": [[0, 0]]},
  {"poly_id": 1, "color": [255, 0, 0], "tiles": [[7, 7]]}
]})";

// Places on the 720 x 1280 view: the menu's buttons are 110 high, 20 apart, from y 366; the
// level buttons 89 square, 15 apart, from (54, 292).
constexpr const char* LEVEL_SELECT = "360 551";
constexpr const char* NEW_GAME = "360 811";
constexpr const char* RESUME = "360 941";
constexpr const char* LEVEL_BUTTON_3 = "306 336";
constexpr const char* LEVEL_BUTTON_5 = "514 336";

class MenusScenario : public ::testing::Test, public test::ScriptFolder {
 protected:
  MenusScenario() {
    for (int n = 1; n <= 8; ++n)
      dir.write("data/puzzles/level_" + std::to_string(n) + ".json", LEVEL);
    fs::create_directory_symlink(fs::path(OBB_BUILD_DATA_DIR) / "fonts", dir.path() / "data/fonts");
    dir.write("user/game_save.json", R"({"current_level": 2, "completed_levels": [1, 2],)"
                                     R"( "unlocked_levels": [1, 2, 3]})");
  }
};

TEST_F(MenusScenario, TheConfirmationCancelledByEscapeKeepsTheProgress) {
  const test::GameRun game =
      run("wait 0.5\nkey M\nwait 0.1\n" + dump("menu.json") + "tap " + NEW_GAME + "\nwait 0.1\n" +
          dump("confirm.json") + "key Escape\nwait 0.1\n" + dump("cancelled.json") +
          "key M\nwait 0.1\ntap " + RESUME + "\nwait 0.1\n" + dump("resumed.json"));
  ASSERT_EQ(game.exit_code, 0) << game.output;
  EXPECT_EQ(read("menu.json")["screens"], json::array({"main_menu"}));
  EXPECT_EQ(read("confirm.json")["screens"], json::array({"confirm"}));
  const json cancelled = read("cancelled.json");
  EXPECT_EQ(cancelled["screens"], json::array());
  EXPECT_EQ(cancelled["level"]["number"], 2);
  EXPECT_EQ(cancelled["progress"]["completed_levels"], json::array({1, 2}));
  EXPECT_EQ(read("resumed.json")["screens"], json::array());
}

TEST_F(MenusScenario, ConfirmingStartsANewGameAtLevelOne) {
  const test::GameRun game = run("wait 0.5\nkey M\nwait 0.1\ntap " + std::string(NEW_GAME) +
                                 "\nwait 0.1\ntap 530 736\nwait 0.1\n" + dump("new.json"));
  ASSERT_EQ(game.exit_code, 0) << game.output;
  const json after = read("new.json");
  EXPECT_EQ(after["screens"], json::array());
  EXPECT_EQ(after["level"]["number"], 1);
  EXPECT_EQ(after["level"]["label"], "1");
  EXPECT_EQ(after["progress"]["unlocked_levels"], json::array({1}));
  EXPECT_NE(game.output.find("New game started!"), std::string::npos) << game.output;
}

TEST_F(MenusScenario, TheLevelSelectPlaysAnUnlockedLevelAndIgnoresALockedOne) {
  const test::GameRun game =
      run("wait 0.5\nkey M\nwait 0.1\ntap " + std::string(LEVEL_SELECT) + "\nwait 0.1\n" +
          dump("grid.json") + "tap " + LEVEL_BUTTON_5 + "\nwait 0.1\n" + dump("locked.json") +
          "tap " + LEVEL_BUTTON_3 + "\nwait 0.1\n" + dump("played.json"));
  ASSERT_EQ(game.exit_code, 0) << game.output;
  EXPECT_EQ(read("grid.json")["screens"], json::array({"level_select"}));
  const json locked = read("locked.json");
  EXPECT_EQ(locked["screens"], json::array({"level_select"}));
  EXPECT_EQ(locked["level"]["number"], 2);
  const json played = read("played.json");
  EXPECT_EQ(played["screens"], json::array());
  EXPECT_EQ(played["level"]["number"], 3);
  EXPECT_EQ(played["level"]["label"], "3");
}

TEST_F(MenusScenario, EscapeClosesTheOpenScreensThenQuits) {
  // The level select over the menu: Escape closes the menu first, then the level select, then
  // quits; the line after the quit never runs.
  const test::GameRun game = run(
      "wait 0.5\nkey M\nwait 0.1\ntap " + std::string(LEVEL_SELECT) + "\nkey M\nwait 0.1\n" +
      dump("both.json") + "key Escape\nwait 0.1\n" + dump("one.json") + "key Escape\nwait 0.1\n" +
      dump("none.json") + "key Escape\nwait 0.1\n" + dump("never.json"));
  ASSERT_EQ(game.exit_code, 0) << game.output;
  EXPECT_EQ(read("both.json")["screens"], json::array({"main_menu", "level_select"}));
  EXPECT_EQ(read("one.json")["screens"], json::array({"level_select"}));
  EXPECT_EQ(read("none.json")["screens"], json::array());
  EXPECT_FALSE(fs::exists(dir.path() / "never.json"));
}

TEST_F(MenusScenario, EscapeClosesTheHintMenuAndTheFeedCalendarAsTheirOwnButtonsDo) {
  // A feed address nothing answers at: the calendar opens on the cached (empty) feed.
  dir.write("user/feed.cfg", "[feed]\nurl=\"http://127.0.0.1:9\"\n");
  const test::GameRun game = run("wait 0.5\ntapbutton HintButton\nwait 0.1\n" + dump("hints.json") +
                                 "key Escape\nwait 0.1\n" + dump("closed.json") +
                                 "key M\nwait 0.1\ntapbutton PUZZLE FEED\nwait 0.1\n" +
                                 dump("feed.json") + "key Escape\nwait 0.1\n" + dump("back.json") +
                                 "key Escape\nwait 0.1\n" + dump("never.json"));
  ASSERT_EQ(game.exit_code, 0) << game.output;
  EXPECT_EQ(read("hints.json")["screens"], json::array({"hint_menu"}));
  EXPECT_EQ(read("closed.json")["screens"], json::array());
  EXPECT_EQ(read("feed.json")["screens"], json::array({"feed_calendar"}));
  EXPECT_EQ(read("back.json")["screens"], json::array());
  EXPECT_FALSE(fs::exists(dir.path() / "never.json"));
}

}  // namespace
}  // namespace obb
