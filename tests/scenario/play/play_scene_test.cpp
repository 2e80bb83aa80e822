// The play scene of the real game, driven by scripts: a fixture level 1 is solved with swipecell,
// and the dumps after each step show the pieces' cells, the merge, the completion flag and undo.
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

// Level 1 of the fixture (board cells, y down): a domino at (0,0)-(1,0) with id 3, a single cell
// at (7,0) with id 1, an L at (6,5), (7,5), (7,6) with id 2, and a barrier at (3,3)-(4,3).
// The file counts rows upward.
constexpr const char* LEVEL_1 = R"({"grid_size": 8, "polyominos": [
  {"piece_type": "BARRIER", "tiles": [[3, 4], [4, 4]]},
  {"poly_id": 3, "color": [0, 0, 255], "tiles": [[0, 7], [1, 7]]},
  {"poly_id": 1, "color": [255, 0, 0], "tiles": [[7, 7]]},
  {"poly_id": 2, "color": [0, 255, 0], "tiles": [[6, 2], [7, 2], [7, 1]]}
]})";

class PlayScenario : public ::testing::Test {
 protected:
  PlayScenario() {
    dir.write("data/puzzles/level_1.json", LEVEL_1);
    fs::create_directory_symlink(fs::path(OBB_BUILD_DATA_DIR) / "fonts", dir.path() / "data/fonts");
  }

  // Runs the script; the exit code of the game.
  int run(const std::string& script) {
    dir.write("script.txt", script);
    return test::run_headless_game(dir.path() / "script.txt", dir.path() / "data",
                                   dir.path() / "user", dir.path() / "out.txt")
        .exit_code;
  }
  std::optional<json> dump(const std::string& name) const {
    return test::read_json(dir.path() / name);
  }
  std::string path(const std::string& name) const { return (dir.path() / name).string(); }

  test::TempDir dir;
};

// The movable piece with this id in a dump, or null.
json piece(const json& d, int id) {
  for (const json& p : d["pieces"]) {
    if (p["type"] == "MOVABLE" && p["id"] == id)
      return p;
  }
  return nullptr;
}

json sorted_cells(json cells) {
  std::sort(cells.begin(), cells.end());
  return cells;
}

TEST_F(PlayScenario, SwipesSolveLevelOneAndTheDumpFollows) {
  const std::string script =
      "wait 0.1\n"
      "dump " +
      path("start.json") +
      "\n"
      "swipecell 0 0 right\n"
      "wait 0.1\n"
      "dump " +
      path("sliding.json") +
      "\n"
      "wait 1.5\n"
      "dump " +
      path("merged.json") +
      "\n"
      "swipecell 7 0 down\n"
      "wait 1.5\n"
      "dump " +
      path("solved.json") +
      "\n"
      "screenshot " +
      path("solved.png") +
      "\n"
      "key U\n"
      "dump " +
      path("undone.json") + "\n";
  ASSERT_EQ(run(script), 0) << dir.read("out.txt");

  const auto start = dump("start.json");
  ASSERT_TRUE(start) << dir.read("out.txt");
  EXPECT_EQ((*start)["scene"], "play");
  EXPECT_EQ((*start)["undo_depth"], 0);
  ASSERT_EQ((*start)["pieces"].size(), 4u);
  EXPECT_EQ((*start)["pieces"][0]["type"], "BARRIER");
  EXPECT_EQ(piece(*start, 3)["cells"], json::parse("[[1, 0], [0, 0]]"));
  EXPECT_EQ(piece(*start, 3)["color"], json::parse("[0.0, 0.0, 1.0, 1.0]"));
  EXPECT_EQ((*start)["flags"]["is_level_completing"], false);

  // The cells change when the slide starts; the piece is still sliding and selected.
  const auto sliding = dump("sliding.json");
  ASSERT_TRUE(sliding);
  EXPECT_EQ(sorted_cells(piece(*sliding, 3)["cells"]), json::parse("[[5, 0], [6, 0]]"));
  EXPECT_EQ((*sliding)["undo_depth"], 1);
  EXPECT_EQ((*sliding)["selection"]["id"], 3);

  // Ids 3 and 1 merged into id 1, with id 1's colour.
  const auto merged = dump("merged.json");
  ASSERT_TRUE(merged);
  EXPECT_EQ(piece(*merged, 3), nullptr);
  EXPECT_EQ(sorted_cells(piece(*merged, 1)["cells"]), json::parse("[[5, 0], [6, 0], [7, 0]]"));
  EXPECT_EQ(piece(*merged, 1)["color"], json::parse("[1.0, 0.0, 0.0, 1.0]"));
  EXPECT_EQ(piece(*merged, 1)["merging"], false);

  const auto solved = dump("solved.json");
  ASSERT_TRUE(solved);
  EXPECT_EQ(sorted_cells(piece(*solved, 1)["cells"]),
            json::parse("[[5, 4], [6, 4], [6, 5], [7, 4], [7, 5], [7, 6]]"));
  EXPECT_EQ((*solved)["flags"]["is_level_completing"], true);
  EXPECT_EQ((*solved)["undo_depth"], 2);
  EXPECT_TRUE(fs::file_size(path("solved.png")) > 0);

  const auto undone = dump("undone.json");
  ASSERT_TRUE(undone);
  EXPECT_EQ((*undone)["undo_depth"], 1);
  EXPECT_EQ((*undone)["flags"]["is_level_completing"], false);
  EXPECT_EQ(sorted_cells(piece(*undone, 1)["cells"]), json::parse("[[5, 0], [6, 0], [7, 0]]"));
  EXPECT_EQ(sorted_cells(piece(*undone, 2)["cells"]), json::parse("[[6, 5], [7, 5], [7, 6]]"));
}

// A level 1 of `pieces` pieces of `tiles` tiles each: distinct cells in rows of 1000, or all one
// cell.
std::string big_level(int pieces, int tiles, bool distinct) {
  std::string text = R"({"polyominos": [)";
  for (int p = 0; p < pieces; ++p) {
    text += p == 0 ? R"({"poly_id": )" : R"(, {"poly_id": )";
    text += std::to_string(p) + R"(, "tiles": [)";
    for (int t = 0; t < tiles; ++t) {
      text += t == 0 ? "[" : ", [";
      text += distinct ? std::to_string(t % 1000) + ", " + std::to_string(t / 1000) : "0, 0";
      text += "]";
    }
    text += "]}";
  }
  return text + "]}";
}

// Levels the board cannot hold are unreadable, refused as soon as they are read: the game goes on
// at once with the fallback set instead of building them. (A hundred thousand tiles and ten
// thousand pieces are as far past the largest board as ten times more, and keep the sanitizer
// run short.)
TEST_F(PlayScenario, AnUnreadableLevelOneGivesTheFallbackSet) {
  const struct {
    const char* name;
    std::string level;
  } cases[] = {
      {"a huge board", R"({"grid_size": 100000, "polyominos": []})"},
      {"a piece of a hundred thousand tiles", big_level(1, 100'000, true)},
      {"ten thousand overlapping pieces", big_level(10'000, 1, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("data/puzzles/level_1.json", c.level);
    ASSERT_EQ(run("wait 0.1\ndump " + path("d.json") + "\n"), 0) << dir.read("out.txt");
    const auto d = dump("d.json");
    ASSERT_TRUE(d);
    EXPECT_EQ((*d)["pieces"].size(), 6u);
    EXPECT_NE(dir.read("out.txt").find("loading test pieces"), std::string::npos);
  }
}

}  // namespace
}  // namespace obb
