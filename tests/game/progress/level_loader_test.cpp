#include "progress/level_loader.h"

#include <gtest/gtest.h>

#include "engine/console.h"
#include "progress_fixture.h"

namespace obb {
namespace {

using LevelLoaderTest = test::ProgressTest;

const Color GREY = LevelLoader::BARRIER_COLOR;

const puzzle::PieceType MOVABLE = puzzle::PieceType::movable();
const puzzle::PieceType BARRIER = puzzle::PieceType::barrier();

puzzle::LevelFile parsed(const char* text) {
  std::optional<puzzle::LevelFile> level = puzzle::parse_level_file(text);
  EXPECT_TRUE(level) << text;
  return level.value_or(puzzle::LevelFile{});
}

std::vector<PieceRecord> convert(const char* text) {
  return LevelLoader::convert_level_to_polyominoes(parsed(text));
}

TEST_F(LevelLoaderTest, LoadsObjectsAndReportsEachFailureOnce) {
  roots.write_data("puzzles/good.json", R"({"grid_size": 5})");
  roots.write_data("puzzles/empty.json", "{}");
  roots.write_data("puzzles/broken.json", R"({"grid_size": )");
  roots.write_data("puzzles/list.json", "[1, 2]");
  roots.write_data("puzzles/folder.json/x", "");
  struct Case {
    const char* path;
    const char* line;  // "" for success
  };
  const Case cases[] = {
      {"puzzles/good.json", ""},
      {"puzzles/empty.json", ""},  // no level, but JSON: no parse line
      {"puzzles/missing.json", "Level file not found: puzzles/missing.json"},
      {"puzzles/folder.json", "Failed to open level file: puzzles/folder.json"},
      {"puzzles/broken.json", "Failed to parse JSON: puzzles/broken.json"},
      {"puzzles/list.json", "Failed to parse JSON: puzzles/list.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    console::Capture console;
    std::optional<puzzle::LevelFile> level = LevelLoader::load_level_from_json(c.path);
    if (*c.line) {
      EXPECT_FALSE(level);
      EXPECT_EQ(console.lines(), std::vector<std::string>{c.line});
    } else {
      EXPECT_TRUE(console.lines().empty());
    }
  }
  // "{}" is as good as a failure to every caller; {"grid_size": 5} is an empty 5 x 5 board.
  EXPECT_FALSE(LevelLoader::load_level_from_json("puzzles/empty.json"));
  std::optional<puzzle::LevelFile> five = LevelLoader::load_level_from_json("puzzles/good.json");
  ASSERT_TRUE(five);
  EXPECT_EQ(LevelLoader::get_grid_size_from_level(*five), 5);
  console::Capture console;
  EXPECT_TRUE(LevelLoader::convert_level_to_polyominoes(*five).empty());
  EXPECT_EQ(console.lines(), std::vector<std::string>{"No polyominos found in level data"});
}

TEST_F(LevelLoaderTest, GridSizesOutsideOneToSixtyFourAreUnreadable) {
  struct Case {
    const char* size;
    bool loads;
  };
  const Case cases[] = {{"1", true},      {"64", true},   {"64.9", true}, {"8.0", true},
                        {"0", false},     {"-3", false},  {"65", false},  {"100000", false},
                        {"1e300", false}, {"0.5", false}, {"\"9\"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    roots.write_data("puzzles/level.json",
                     std::string(R"({"polyominos": [], "grid_size": )") + c.size + "}");
    console::Capture console;
    EXPECT_EQ(LevelLoader::load_level_from_json("puzzles/level.json").has_value(), c.loads);
    EXPECT_EQ(console.contains("is outside 1..64"), !c.loads);
  }
}

TEST(LevelLoader, TilesAreFlippedWithTheFilesGridSizeOrEight) {
  std::vector<PieceRecord> eight = convert(R"({"polyominos": [{"tiles": [[0, 0], [3, 7]]}]})");
  ASSERT_EQ(eight.size(), 1u);
  EXPECT_EQ(eight[0].tiles, (std::vector<Cell>{{0, 7}, {3, 0}}));
  std::vector<PieceRecord> five =
      convert(R"({"grid_size": 5, "polyominos": [{"tiles": [[1.9, 0.0], [2, 4], [7], "x",
                                                            [4, 1, 99]]}]})");
  EXPECT_EQ(five[0].tiles, (std::vector<Cell>{{1, 4}, {2, 0}, {4, 3}}));
}

// Hostile files: a piece whose tiles are all unreadable is no piece (it could never merge, so the
// level could never be solved), and coordinates at the ends of the integer range stay far off the
// board without overflowing in the flip.
TEST(LevelLoader, PiecesWithoutCellsAreDroppedAndHugeCoordinatesHeldOffTheBoard) {
  console::Capture console;
  std::vector<PieceRecord> pieces = convert(R"({"polyominos": [
      {"poly_id": 0},
      {"poly_id": 1, "tiles": [["a", "b"], [1]]},
      {"poly_id": 2, "tiles": [[2147483647, -2147483648], [-1e300, 1e300], [1, 1]]}]})");
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(console.contains("Skipping a piece without tiles in level data"));
  const int far = puzzle::MAX_CELL_COORD;
  EXPECT_EQ(pieces[0].poly_id, 2);
  EXPECT_EQ(pieces[0].tiles, (std::vector<Cell>{{far, far}, {-far, -far}, {1, 6}}));
}

TEST(LevelLoader, PieceFieldsAndColourRules) {
  std::vector<PieceRecord> pieces = convert(R"({
    "level_color": [255, 0, 0],
    "polyominos": [
      {"tiles": [[0, 0]], "poly_id": 3, "color": [0, 0, 255, 17]},
      {"tiles": [[1, 0]], "poly_id": 4.0},
      {"tiles": [[2, 0]], "piece_type": "GHOST", "color": [0, 255, 0]},
      {"tiles": [[3, 0]], "color": [1, 2]},
      "not a piece"
    ]})");
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].color, Color(0, 0, 1, 1));
  EXPECT_EQ(pieces[0].poly_id, 3);
  EXPECT_EQ(pieces[0].piece_type, MOVABLE);
  EXPECT_EQ(pieces[1].color, Color(1, 0, 0, 1));  // the level colour
  EXPECT_EQ(pieces[1].poly_id, 4);
  EXPECT_EQ(pieces[2].piece_type.text(), "GHOST");  // passed through, not grouped, not grey
  EXPECT_EQ(pieces[2].color, Color(0, 1, 0, 1));
  EXPECT_EQ(pieces[3].color, Color(1, 0, 0, 1));  // too short a colour is no colour
  EXPECT_EQ(pieces[3].poly_id, -1);

  std::vector<PieceRecord> plain = convert(R"({"polyominos": [{"tiles": [[0, 0]]}]})");
  EXPECT_EQ(plain[0].color, WHITE);
}

TEST(LevelLoader, BarriersAreGroupedByEdgeContactGreyAndWithoutIds) {
  // Two barriers sharing an edge, one touching only at a corner, one split file piece, and a
  // movable piece between them in file order.
  std::vector<PieceRecord> pieces = convert(R"({"grid_size": 4, "polyominos": [
    {"tiles": [[0, 0], [1, 0]], "piece_type": "BARRIER", "poly_id": 7, "color": [255, 0, 0]},
    {"tiles": [[3, 3]], "poly_id": 1},
    {"tiles": [[1, 1]], "piece_type": "BARRIER"},
    {"tiles": [[2, 2]], "piece_type": "BARRIER"},
    {"tiles": [[0, 3], [3, 0]], "piece_type": "BARRIER"}
  ]})");
  ASSERT_EQ(pieces.size(), 5u);
  // Board rows: file y 0 -> row 3.
  EXPECT_EQ(pieces[0].tiles, (std::vector<Cell>{{0, 3}, {1, 3}, {1, 2}}));
  EXPECT_EQ(pieces[1].tiles, (std::vector<Cell>{{2, 1}}));
  EXPECT_EQ(pieces[2].tiles, (std::vector<Cell>{{0, 0}}));
  EXPECT_EQ(pieces[3].tiles, (std::vector<Cell>{{3, 3}}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pieces[i].piece_type, BARRIER);
    EXPECT_EQ(pieces[i].color, GREY);
    EXPECT_EQ(pieces[i].poly_id, -1);
  }
  EXPECT_EQ(pieces[4].piece_type, MOVABLE);
  EXPECT_EQ(pieces[4].poly_id, 1);
  EXPECT_EQ(pieces[4].tiles, (std::vector<Cell>{{3, 0}}));
}

TEST(LevelLoader, ComponentsComeOutInDepthFirstOrder) {
  using Cells = std::vector<Cell>;
  // A plus shape: from the centre the visit goes y+1 first, then y-1, then x+1, then x-1.
  EXPECT_EQ(LevelLoader::find_connected_components(Cells{{1, 1}, {0, 1}, {2, 1}, {1, 0}, {1, 2}}),
            (std::vector<Cells>{{{1, 1}, {1, 2}, {1, 0}, {2, 1}, {0, 1}}}));
  // An L walked from its end follows the chain; duplicates count once.
  EXPECT_EQ(LevelLoader::find_connected_components(Cells{{0, 0}, {1, 0}, {0, 0}, {1, 1}, {5, 5}}),
            (std::vector<Cells>{{{0, 0}, {1, 0}, {1, 1}}, {{5, 5}}}));
  EXPECT_TRUE(LevelLoader::find_connected_components({}).empty());
  // A large region does not recurse deeply.
  Cells big;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x)
      big.emplace_back(x, y);
  }
  auto parts = LevelLoader::find_connected_components(big);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].size(), big.size());
}

TEST(LevelLoader, Difficulty) {
  EXPECT_EQ(LevelLoader::get_difficulty_from_level(parsed(R"({"difficulty": 3})")), 3.0);
  EXPECT_EQ(LevelLoader::get_difficulty_from_level(parsed(R"({"difficulty": 2.5})")), 2.5);
  EXPECT_EQ(LevelLoader::get_difficulty_from_level(parsed(R"({"difficulty": "x"})")), 1.0);
  EXPECT_EQ(LevelLoader::get_difficulty_from_level(puzzle::LevelFile{}), 1.0);
}

}  // namespace
}  // namespace obb
