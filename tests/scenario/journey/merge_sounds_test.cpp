// The two merge tones alternate over the whole session: a level change does not start them over.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Two single cells, board cells (0,0) and (7,0) (level files count rows upward): one swipe of the
// first to the right merges them and solves the level.
constexpr const char* ONE_MERGE_LEVEL = R"({"grid_size": 8, "polyominos": [
  {"poly_id": 1, "color": [66, 135, 245], "tiles": [[0, 7]]},
  {"poly_id": 2, "color": [230, 60, 60], "tiles": [[7, 7]]}
]})";

TEST(MergeSounds, TheAlternationCarriesOnAcrossLevelChanges) {
  test::TempDir dir;
  for (int n = 1; n <= 3; ++n)
    dir.write("data/puzzles/level_" + std::to_string(n) + ".json", ONE_MERGE_LEVEL);
  for (const char* folder : {"fonts", "sounds"})
    fs::create_directory_symlink(fs::path(OBB_BUILD_DATA_DIR) / folder,
                                 dir.path() / "data" / folder);
  // Back from the background a minute ago: no title, so only the play scene's sounds are heard.
  dir.write("user/settings.cfg",
            "[game]\nlast_pause_unix=" + std::to_string(std::time(nullptr) - 60) + "\n");

  const std::string solve = "swipecell 0 0 right\nwait 5.5\n";
  const std::string next = "tapbutton NextButton\nwait 0.5\n";
  dir.write("script.txt", "wait 0.5\n" + solve + next + solve + next + solve + "dump " +
                              (dir.path() / "end.json").string() + "\n");
  const test::GameRun game = test::run_headless_game(dir.path() / "script.txt", dir.path() / "data",
                                                     dir.path() / "user", dir.path() / "out.txt");
  ASSERT_EQ(game.exit_code, 0) << game.output;

  const json end = test::read_json(dir.path() / "end.json").value_or(json());
  EXPECT_EQ(end["level"]["number"], 3);
  std::vector<std::string> merges;
  for (const json& s : end["sounds"]) {
    if (s["player"] == "MergePlayer")
      merges.push_back(s["name"]);
  }
  EXPECT_EQ(merges, (std::vector<std::string>{"merge", "merge2", "merge"}));
}

}  // namespace
}  // namespace obb
