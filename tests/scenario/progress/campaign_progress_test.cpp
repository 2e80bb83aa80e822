// Progress across runs of the real game: level 1 is solved by dragging its pieces as its solution
// file says, the game quits, and a second run with the same user folder shows level 1 completed
// and level 2 unlocked, which the N key then opens. The moves come from the packaged campaign
// (whatever its level 1 is), replayed on the puzzle rules to know where each piece lies.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "puzzle/level_file.h"
#include "puzzle/rules.h"
#include "puzzle/solution_file.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path DATA_DIR = OBB_BUILD_DATA_DIR;

using test::GameRun;
using test::read_json;
using test::read_text;

std::string direction_word(Cell dir) {
  if (dir == puzzle::RIGHT)
    return "right";
  if (dir == puzzle::LEFT)
    return "left";
  if (dir == puzzle::DOWN)
    return "down";
  return "up";
}

// A script that plays the solution: each move drags the named piece (after the merges before it,
// the piece that absorbed it) from one of its cells, then waits for the slide and its merges.
// "" with `error` set when the files do not make a solved replay.
std::string solving_script(const std::string& level_text, const std::string& solution_text,
                           std::string& error) {
  std::optional<puzzle::Board> board = puzzle::read_level_board(level_text, &error);
  std::optional<puzzle::SolutionFile> solution = puzzle::parse_solution_file(solution_text, &error);
  if (!board || !solution || !solution->moves)
    return "";
  std::ostringstream script;
  puzzle::AliasMap aliases;
  for (const puzzle::Move& move : *solution->moves) {
    auto alias = aliases.find(move.id);
    const puzzle::Piece* piece = board->find(alias == aliases.end() ? move.id : alias->second);
    if (piece == nullptr || piece->cells.empty()) {
      error = "the solution names a piece that is not on the board: " + std::to_string(move.id);
      return "";
    }
    const Cell from = piece->cells.front();
    script << "swipecell " << from.x << ' ' << from.y << ' ' << direction_word(move.dir) << "\n"
           << "wait 2\n";
    puzzle::apply_recorded_move(*board, move, aliases);
  }
  if (!board->is_solved()) {
    error = "the solution does not solve the level on the puzzle rules";
    return "";
  }
  return script.str();
}

// The game opens on the title; a tap skips it.
const std::string SKIP_TITLE = "tap 360 640\n";

// The game, headless, with this script and the work folder's user folder; its console output is
// kept.
GameRun run_game(const test::TempDir& work, const std::string& name, const std::string& script) {
  work.write(name + ".txt", script);
  return test::run_headless_game(work.path() / (name + ".txt"), DATA_DIR, work.path() / "user",
                                 work.path() / (name + ".log"));
}

TEST(CampaignProgress, SolvingLevelOneUnlocksLevelTwoForTheNextRun) {
  const fs::path puzzles = DATA_DIR / "puzzles";
  for (const char* name : {"level_1.json", "level_1_solution.json", "level_2.json"}) {
    if (!fs::is_regular_file(puzzles / name))
      GTEST_SKIP() << "the build tree has no campaign yet (" << (puzzles / name) << ")";
  }
  std::string error;
  const std::string solve = solving_script(read_text(puzzles / "level_1.json"),
                                           read_text(puzzles / "level_1_solution.json"), error);
  ASSERT_FALSE(solve.empty()) << error;

  test::TempDir work;
  const fs::path dumps = work.path();
  // First run: N is refused while level 2 is locked; then level 1 is solved and its completion
  // (recorded half a second into the celebration) has long been written when the run ends.
  GameRun first =
      run_game(work, "first",
               SKIP_TITLE + "wait 0.5\nkey N\nwait 0.5\ndump " + (dumps / "refused.json").string() +
                   "\n" + solve + "wait 5\ndump " + (dumps / "solved.json").string() + "\nquit\n");
  ASSERT_EQ(first.exit_code, 0) << first.output;

  std::optional<json> refused = read_json(dumps / "refused.json");
  ASSERT_TRUE(refused) << first.output;
  EXPECT_EQ((*refused)["scene"], "play");
  EXPECT_EQ((*refused)["level"]["number"], 1);
  EXPECT_EQ((*refused)["level"]["label"], "1");
  EXPECT_EQ((*refused)["level"]["feed_mode"], false);
  EXPECT_EQ((*refused)["progress"]["unlocked_levels"], json::array({1}));

  std::optional<json> solved = read_json(dumps / "solved.json");
  ASSERT_TRUE(solved) << first.output;
  int movable = 0;
  for (const json& piece : (*solved)["pieces"])
    movable += piece["type"] == "MOVABLE" ? 1 : 0;
  EXPECT_EQ(movable, 1) << "level 1 was not solved by its solution:\n" << first.output;
  EXPECT_EQ((*solved)["level"]["number"], 1);
  EXPECT_EQ((*solved)["progress"]["completed_levels"], json::array({1}));
  EXPECT_EQ((*solved)["progress"]["unlocked_levels"], json::array({1, 2}));
  EXPECT_NE(first.output.find("Level 1 completed!"), std::string::npos) << first.output;

  std::optional<json> save = read_json(work.path() / "user/game_save.json");
  ASSERT_TRUE(save);
  EXPECT_EQ((*save)["completed_levels"], json::array({1}));
  EXPECT_EQ((*save)["unlocked_levels"], json::array({1, 2}));
  EXPECT_EQ((*save)["current_level"], 1);
  // The settings file was written with its defaults at the first start; the solve took the first
  // row of the celebration rotation.
  const std::string settings = read_text(work.path() / "user/settings.cfg");
  EXPECT_EQ(
      settings.rfind("[audio]\nsound_enabled=true\n\n[graphics]\ngradient_type=\"background\"\n"
                     "\n[game]\nfirst_time_playing=true\n",
                     0),
      0u)
      << settings;
  EXPECT_NE(settings.find("\ncelebration_index=1\n"), std::string::npos) << settings;

  // Second run, same user folder: the progress is read back and N opens level 2.
  GameRun second =
      run_game(work, "second",
               SKIP_TITLE + "wait 0.5\ndump " + (dumps / "restarted.json").string() +
                   "\nkey N\nwait 0.5\ndump " + (dumps / "level2.json").string() + "\nquit\n");
  ASSERT_EQ(second.exit_code, 0) << second.output;
  std::optional<json> restarted = read_json(dumps / "restarted.json");
  ASSERT_TRUE(restarted) << second.output;
  EXPECT_EQ((*restarted)["level"]["number"], 1);
  EXPECT_EQ((*restarted)["progress"]["completed_levels"], json::array({1}));
  EXPECT_EQ((*restarted)["progress"]["unlocked_levels"], json::array({1, 2}));

  std::optional<json> level2 = read_json(dumps / "level2.json");
  ASSERT_TRUE(level2) << second.output;
  EXPECT_EQ((*level2)["level"]["number"], 2);
  EXPECT_EQ((*level2)["level"]["label"], "2");
  EXPECT_EQ((*level2)["level"]["level_id"], "level_2");
  EXPECT_EQ((*level2)["undo_depth"], 0);
  EXPECT_GT((*level2)["pieces"].size(), 0u);
  save = read_json(work.path() / "user/game_save.json");
  ASSERT_TRUE(save);
  EXPECT_EQ((*save)["current_level"], 2);
  EXPECT_EQ((*save)["completed_levels"], json::array({1}));
}

}  // namespace
}  // namespace obb
