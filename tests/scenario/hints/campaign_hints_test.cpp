// Next-move hints asked for through the HUD's hint menu, followed one after another from a
// campaign level's start as a new player would, solve the level by its shortest route.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

size_t movable_pieces(const json& d) {
  size_t n = 0;
  for (const json& p : test::member(d, "pieces"))
    n += p["type"] == "MOVABLE" ? 1 : 0;
  return n;
}

// The player reached `level` earlier and comes back from the background, so the game opens on
// that level's start without the title.
class CampaignHints : public ::testing::TestWithParam<int> {
 protected:
  test::GameRun run(const std::string& script) {
    const int level = GetParam();
    fs::remove_all(dir.path() / "user");
    json completed = json::array();
    json unlocked = json::array();
    for (int n = 1; n <= level; ++n) {
      unlocked.push_back(n);
      if (n < level)
        completed.push_back(n);
    }
    dir.write("user/game_save.json", json{{"current_level", level},
                                          {"completed_levels", completed},
                                          {"unlocked_levels", unlocked}}
                                         .dump());
    dir.write("user/settings.cfg", test::settings_paused_a_minute_ago());
    dir.write("script.txt", script);
    return test::run_headless_game(dir.path() / "script.txt", DATA_DIR, dir.path() / "user",
                                   dir.path() / "out.txt");
  }

  test::TempDir dir;
};

TEST_P(CampaignHints, FollowingNextMoveHintsSolvesTheLevel) {
  const int level = GetParam();
  const int shortest = test::shortest_solution(DATA_DIR / "puzzles", level);
  if (shortest == 0)
    GTEST_SKIP() << "the build tree's campaign has no solution for level " << level;

  const test::HintTrail trail = test::follow_hints(
      [this](const std::string& script) { return run(script); }, dir.path(), "wait 0.5\n",
      {.ask = "tapbutton HintButton\nwait 0.2\ntapbutton SHOW NEXT MOVE\nwait 0.3\n",
       .settle = "wait 2\n",
       .finished = [](const json& d) { return movable_pieces(d) == 1; },
       .max_moves = 3 * shortest});
  ASSERT_EQ(trail.problem, "");
  EXPECT_EQ(trail.moves, shortest);

  const std::string solved = (dir.path() / "solved.json").string();
  const test::GameRun game = run(trail.script + "wait 5\ndump " + solved + "\n");
  ASSERT_EQ(game.exit_code, 0) << game.output;
  const json end = test::read_json(solved).value_or(json());
  EXPECT_EQ(end["level"]["number"], level);
  EXPECT_EQ(end["hud"]["rating"]["shown"], true);
  const json& completed = end["progress"]["completed_levels"];
  EXPECT_NE(std::find(completed.begin(), completed.end(), json(level)), completed.end())
      << completed;
}

// Both have barriers: a 5 x 5 level with two recorded routes, an 8 x 8 one with five.
INSTANTIATE_TEST_SUITE_P(Campaign, CampaignHints, ::testing::Values(8, 25));

}  // namespace
}  // namespace obb
