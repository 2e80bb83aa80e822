// The developer keys of the real game: F1 (a new game at once), F2 (the save repaired, the level
// read again) and T (test pieces) do nothing in a game started without --dev-keys, so a player
// pressing F1 for help keeps every level; with the flag they work.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Levels 1 and 2 solved, level 3 not yet unlocked (F2 repairs that) and level 2 in play.
constexpr const char* SAVE = R"({"current_level": 2, "unlocked_levels": [1, 2],
  "completed_levels": [1, 2]})";

std::set<long long> piece_uids(const json& d) {
  std::set<long long> uids;
  for (const json& p : d["pieces"])
    uids.insert(p["uid"].get<long long>());
  return uids;
}

TEST(DeveloperKeys, AnswerOnlyWithTheDevKeysFlag) {
  struct Case {
    const char* key;
    bool dev_keys;
    int level;
    std::vector<int> unlocked;
    std::vector<int> completed;
    bool board_rebuilt;
  };
  const Case cases[] = {
      {"F1", false, 2, {1, 2}, {1, 2}, false}, {"F1", true, 1, {1}, {}, true},
      {"F2", false, 2, {1, 2}, {1, 2}, false}, {"F2", true, 2, {1, 2, 3}, {1, 2}, true},
      {"T", false, 2, {1, 2}, {1, 2}, false},  {"T", true, 2, {1, 2}, {1, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.dev_keys ? " with --dev-keys" : " without --dev-keys"));
    test::TempDir dir;
    dir.write("user/game_save.json", SAVE);
    const std::string before = (dir.path() / "before.json").string();
    const std::string after = (dir.path() / "after.json").string();
    dir.write("script.txt", "tap 360 640\nwait 0.5\ndump " + before + "\nkey " + c.key +
                                "\nwait 0.5\ndump " + after + "\n");
    std::vector<std::string> flags;
    if (c.dev_keys)
      flags.push_back("--dev-keys");
    const test::GameRun r =
        test::run_headless_game(dir.path() / "script.txt", OBB_BUILD_DATA_DIR, dir.path() / "user",
                                dir.path() / "out.txt", flags);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const json start = test::read_json(before).value_or(json());
    const json end = test::read_json(after).value_or(json());
    ASSERT_EQ(start["level"]["number"], 2);
    EXPECT_EQ(end["level"]["number"], c.level);
    EXPECT_EQ(end["progress"]["unlocked_levels"], json(c.unlocked));
    EXPECT_EQ(end["progress"]["completed_levels"], json(c.completed));
    EXPECT_EQ(piece_uids(end) != piece_uids(start), c.board_rebuilt);
    const json saved = test::read_json(dir.path() / "user/game_save.json").value_or(json());
    EXPECT_EQ(saved["completed_levels"], json(c.completed)) << "the save file on disk";
  }
}

}  // namespace
}  // namespace obb
