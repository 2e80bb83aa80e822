// The calendar on a cached manifest, offline, whose entries carry dates that are no calendar days
// (month 0, month 13, February 30): the real game, headless, keeps running; the calendar shows the
// real days' months and puzzles only; the other entries play as undated ones, named by their
// titles and ordered before every dated puzzle.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "temp_dir.h"

namespace obb {
namespace {

using nlohmann::json;

json entry(const std::string& id, const std::string& date, const std::string& title) {
  return {{"id", id}, {"date", date}, {"band", "easy"}, {"title", title}};
}

json one_puzzle_day(int day, const std::string& id) {
  return {{"day", day}, {"ids", {id}}, {"marked", {"easy"}}, {"completed", {false}}};
}

class CachedManifestScenario : public ::testing::Test {
 protected:
  // The game started offline on `today` with these entries cached (each with a cached level
  // file), opening the calendar and then running `then`.
  test::GameRun run(const std::vector<json>& entries, const char* today, const std::string& then) {
    dir.write("user/levels/manifest.json", json{{"levels", entries}}.dump());
    const std::string level =
        test::read_text(std::string(OBB_BUILD_DATA_DIR) + "/puzzles/level_1.json");
    EXPECT_FALSE(level.empty());
    for (const json& e : entries)
      dir.write("user/levels/" + e["id"].get<std::string>() + ".json", level);
    // Nothing listens on port 1: the refresh fails and the cached manifest stays in use.
    dir.write("user/feed.cfg", "[feed]\nurl=\"http://127.0.0.1:1\"\n");
    dir.write("user/settings.cfg",
              "[game]\nlast_pause_unix=" + std::to_string(std::time(nullptr) - 60) + "\n");
    dir.write("script.txt", "wait 0.2\nkey M\nwait 0.1\ntapbutton PUZZLE FEED\nnetwait\n" +
                                dump("calendar.json") + then);
    return test::run_headless_game(dir.path() / "script.txt", OBB_BUILD_DATA_DIR,
                                   dir.path() / "user", dir.path() / "out.txt", {"--today", today});
  }
  std::string dump(const std::string& name) const {
    return "dump " + (dir.path() / name).string() + "\n";
  }
  json read(const std::string& name) const {
    return test::read_json(dir.path() / name).value_or(json());
  }

  test::TempDir dir;
};

TEST_F(CachedManifestScenario, DatesThatAreNoDaysStayOutOfTheCalendarAndPlayByTheirTitles) {
  // By text, "2025-00-10" is the latest date before today: the view it would pick has no month.
  const std::string previous = "tapbutton PrevButton\nwait 0.5\n";
  const test::GameRun game = run(
      {entry("zero-month", "2025-00-10", "Month Zero"), entry("christmas-eve", "2025-12-24", "Eve"),
       entry("thirteenth-month", "2025-13-10", "Thirteenth Month"),
       entry("feb-thirtieth", "2026-02-30", "Thirtieth of February")},
      "2025-06-11",
      "tapbutton 24\nwait 0.5\n" + dump("eve.json") + previous + dump("prev1.json") + previous +
          dump("prev2.json") + previous + dump("prev3.json"));
  ASSERT_EQ(game.exit_code, 0) << game.output;

  // No puzzle day up to today: the latest one, in December, is shown and selected.
  const json calendar = read("calendar.json");
  EXPECT_EQ(calendar["calendar"], (json{{"year", 2025},
                                        {"month", 12},
                                        {"status", "Offline - showing previously seen puzzles"},
                                        {"days", {one_puzzle_day(24, "christmas-eve")}}}));
  // Navigation spans June (today) to December and no further.
  std::vector<bool> nav_disabled;
  for (const char* arrow : {"\u00ab", "\u2039", "\u203a", "\u00bb"}) {
    for (const json& b : calendar["buttons"]) {
      if (b["text"] == arrow)
        nav_disabled.push_back(b["disabled"].get<bool>());
    }
  }
  EXPECT_EQ(nav_disabled, (std::vector<bool>{true, false, true, true}));

  // Play order: the undated entries by band and id, then the dated one.
  struct Played {
    const char* dump;
    const char* feed_id;
    const char* label;
  };
  const Played played[] = {{"eve.json", "christmas-eve", "Dec 24"},
                           {"prev1.json", "zero-month", "Month Zero"},
                           {"prev2.json", "thirteenth-month", "Thirteenth Month"},
                           {"prev3.json", "feb-thirtieth", "Thirtieth of February"}};
  for (const Played& p : played) {
    const json level_state = read(p.dump)["level"];
    EXPECT_EQ(level_state.value("feed_id", ""), p.feed_id) << p.dump;
    EXPECT_EQ(level_state.value("label", ""), p.label) << p.dump;
  }
}

TEST_F(CachedManifestScenario, AThirteenthMonthIsNeverTheMonthShown) {
  // Every puzzle lies after today; by text, "2025-13-10" would be the latest.
  const test::GameRun game = run({entry("christmas-eve", "2025-12-24", "Eve"),
                                  entry("thirteenth-month", "2025-13-10", "Thirteenth Month")},
                                 "2025-12-20", "");
  ASSERT_EQ(game.exit_code, 0) << game.output;
  const json calendar = read("calendar.json")["calendar"];
  EXPECT_EQ(calendar["year"], 2025);
  EXPECT_EQ(calendar["month"], 12);
  EXPECT_EQ(calendar["days"], json::array({one_puzzle_day(24, "christmas-eve")}));
}

}  // namespace
}  // namespace obb
