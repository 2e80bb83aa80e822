#include "puzzle/level_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "puzzle/rules.h"
#include "puzzle/solution_file.h"

namespace obb::puzzle {
namespace {

TEST(LevelFile, CoordinatesFarOffTheBoardAreHeldWithoutOverflow) {
  const std::string text =
      R"({"grid_size": 4, "polyominos": [)"
      R"({"tiles": [[0, -2147483648], [1e300, 2147483647], [-1e300, 3]], "poly_id": 0}]})";
  const std::optional<LevelFile> level = parse_level_file(text);
  ASSERT_TRUE(level && level->polyominos);
  const int far = MAX_CELL_COORD;
  EXPECT_EQ((*level->polyominos)[0].tiles, (std::vector<Cell>{{0, far}, {far, -far}, {-far, 0}}));
}

// Every reader reads the same values: one of the wrong type counts as absent, so each reader's
// default applies (the game has always read files this way).
TEST(LevelFile, ValuesOfTheWrongTypeReadAsAbsent) {
  const std::optional<LevelFile> level = parse_level_file(R"({
    "grid_size": "5", "difficulty": "hard", "level_color": [1, 2], "meta": {"rev": [3]},
    "polyominos": [
      {"tiles": [[0, 0]], "piece_type": 5, "poly_id": "one", "color": "red"},
      {"tiles": "none", "piece_type": "GHOST", "poly_id": 2.7, "color": [1, 2, 3, 4]},
      7
    ]})");
  ASSERT_TRUE(level && level->polyominos);
  EXPECT_EQ(level->grid_size, std::nullopt);
  EXPECT_EQ(level->difficulty, std::nullopt);
  EXPECT_EQ(level->level_color, std::nullopt);
  EXPECT_EQ(level->rev, std::nullopt);
  ASSERT_EQ(level->polyominos->size(), 2u);
  const LevelPiece& first = (*level->polyominos)[0];
  EXPECT_EQ(first.tiles, (std::vector<Cell>{{0, 7}}));  // flipped with the default size
  EXPECT_EQ(first.piece_type, std::nullopt);
  EXPECT_EQ(first.poly_id, std::nullopt);
  EXPECT_EQ(first.color, std::nullopt);
  const LevelPiece& second = (*level->polyominos)[1];
  EXPECT_TRUE(second.tiles.empty());
  EXPECT_EQ(second.piece_type->text(), "GHOST");
  EXPECT_EQ(second.poly_id, 2);
  EXPECT_EQ(second.color, (Rgb{1, 2, 3}));

  const std::optional<LevelFile> bare = parse_level_file(R"({"polyominos": {}, "meta": "x"})");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->polyominos, std::nullopt);
  EXPECT_EQ(bare->rev, std::nullopt);
  EXPECT_EQ(parse_level_file(R"({"meta": {"rev": "r7"}})")->rev, "r7");
  // A revision stamped as a number reads as its text.
  EXPECT_EQ(parse_level_file(R"({"meta": {"rev": 3}})")->rev, "3");
}

TEST(LevelFile, TheHintBoardTakesItsOwnDefaults) {
  // A string size plays as 8 x 8, a type that is no text as movable.
  const std::optional<Board> board = read_level_board(R"({"grid_size": "8", "polyominos": [
    {"tiles": [[0, 0]], "piece_type": 5, "poly_id": 1},
    {"tiles": [[2, 0]], "poly_id": 2},
    {"tiles": [[4, 0]]},
    {"tiles": [[5, 5]], "piece_type": "BARRIER", "poly_id": 9},
    {"tiles": [[6, 6]], "piece_type": "GHOST", "poly_id": 3},
    {"tiles": [[3, 3]], "poly_id": 1}]})");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->size, 8);
  // The repeated id 1 keeps its first place with the later cells; no id, no hint piece.
  EXPECT_EQ(board->pieces, (std::vector<Piece>{{1, {{3, 4}}}, {2, {{2, 7}}}}));
  EXPECT_EQ(board->barriers, (std::vector<Cell>{{5, 2}}));
}

TEST(LevelFile, UnreadableLevels) {
  const std::string deep = "{\"x\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
  for (const std::string& text :
       {std::string("{}"), std::string("[1]"), std::string("{\"grid_size\": "), deep}) {
    SCOPED_TRACE(text.substr(0, 40));
    std::string why;
    EXPECT_EQ(parse_level_file(text, &why), std::nullopt);
    EXPECT_FALSE(why.empty());
  }
  for (const char* size : {"0", "65", "1e300", "0.5"}) {
    SCOPED_TRACE(size);
    const std::string text = std::string(R"({"polyominos": [], "grid_size": )") + size + "}";
    EXPECT_TRUE(parse_level_file(text));
    EXPECT_EQ(read_level_board(text), std::nullopt);
  }
}

TEST(LevelFile, APieceListsEachCellOnceInTheOrderOfItsFirstEntry) {
  const std::optional<LevelFile> level = parse_level_file(R"({"polyominos": [
    {"tiles": [[1, 1], [0, 0], [1, 1.5], [0, 0], [2, 0], [1, 1]]},
    {"tiles": [[0, 0], [0, 0]]}]})");
  ASSERT_TRUE(level && level->polyominos);
  EXPECT_EQ((*level->polyominos)[0].tiles, (std::vector<Cell>{{1, 6}, {0, 7}, {2, 7}}));
  // Only repeats within one piece go: another piece keeps its own copy of the cell.
  EXPECT_EQ((*level->polyominos)[1].tiles, (std::vector<Cell>{{0, 7}}));
  // Coordinates held at the same far cell are that cell once.
  const std::optional<LevelFile> far =
      parse_level_file(R"({"polyominos": [{"tiles": [[1e300, 0], [1e299, 0]]}]})");
  ASSERT_TRUE(far && far->polyominos);
  EXPECT_EQ((*far->polyominos)[0].tiles.size(), 1u);
}

// A level with `pieces` pieces of `tiles` distinct tiles each (rows of 1000), on a board of
// `size` ("" for none).
std::string level_text(const std::string& size, int pieces, int tiles) {
  std::string text = "{";
  if (!size.empty())
    text += "\"grid_size\": " + size + ", ";
  text += "\"polyominos\": [";
  for (int p = 0; p < pieces; ++p) {
    text += p == 0 ? "{\"tiles\": [" : ", {\"tiles\": [";
    for (int t = 0; t < tiles; ++t)
      text +=
          (t == 0 ? "[" : ", [") + std::to_string(t % 1000) + ", " + std::to_string(t / 1000) + "]";
    text += "]}";
  }
  return text + "]}";
}

TEST(LevelFile, LevelsTooBigForTheirBoardAreRefused) {
  struct Case {
    std::string size;
    int pieces;
    int tiles;
    bool playable;
  };
  const Case cases[] = {
      {"", 64, 1, true},      {"", 65, 1, false},    {"", 1, 64, true},      {"", 1, 65, false},
      {"2", 4, 4, true},      {"2", 5, 1, false},    {"2", 1, 5, false},     {"64", 4096, 1, true},
      {"64", 4097, 1, false}, {"64", 1, 4096, true}, {"64", 1, 4097, false}, {"65", 1, 1, false},
      {"64", 2, 4096, true},  {"1", 1, 1, true},     {"1", 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size + ": " + std::to_string(c.pieces) + " x " + std::to_string(c.tiles));
    const std::string text = level_text(c.size, c.pieces, c.tiles);
    const std::optional<LevelFile> level = parse_level_file(text);
    ASSERT_TRUE(level);
    EXPECT_EQ(level_size_problem(*level).empty(), c.playable) << level_size_problem(*level);
    EXPECT_EQ(read_level_board(text).has_value(), c.playable);
  }
  // A file without grid_size is measured on the board its reader gives it.
  const std::optional<LevelFile> title = parse_level_file(level_text("", 1, 900), nullptr, false);
  ASSERT_TRUE(title);
  EXPECT_EQ(level_size_problem(*title, 30), "");
  EXPECT_EQ(level_size_problem(*title),
            "piece 1 has 900 tiles, more than the 8 x 8 board has cells");
  // Repeats of one cell count once.
  std::string tiles;
  for (int i = 0; i < 100000; ++i)
    tiles += i == 0 ? "[3, 3]" : ", [3, 3]";
  const std::optional<Board> board =
      read_level_board("{\"polyominos\": [{\"poly_id\": 1, \"tiles\": [" + tiles + "]}]}");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->pieces, (std::vector<Piece>{{1, {{3, 4}}}}));
}

TEST(LevelFile, WritingKeepsWhatIsAbsentAbsent) {
  LevelFile level;
  level.grid_size = 5;
  level.rev = "r2";
  level.polyominos.emplace();
  LevelPiece piece;
  piece.tiles = {{0, 4}, {1, 4}};
  piece.poly_id = 3;
  level.polyominos->push_back(piece);
  piece.piece_type = PieceType::from_text("GHOST");
  piece.poly_id.reset();
  piece.color = Rgb{1, 2, 3};
  level.polyominos->push_back(piece);
  const std::string text = write_level_file(level);
  EXPECT_EQ(text.find("difficulty"), std::string::npos);
  EXPECT_EQ(parse_level_file(text), level);
  EXPECT_EQ(write_level_file(LevelFile{}), "{\n}\n");
}

// Levels of any grid_size are written (the tools write what they read): the row is flipped in 64
// bits, as the parser does, instead of overflowing int at either end of its range.
TEST(LevelFile, WritingFlipsRowsOfExtremeGridSizesWithoutOverflow) {
  const struct {
    int size;
    const char* row;
  } cases[] = {{std::numeric_limits<int>::min(), "[2, -2147483649]"},
               {std::numeric_limits<int>::max(), "[2, 2147483646]"}};
  for (const auto& c : cases) {
    LevelFile level;
    level.grid_size = c.size;
    level.polyominos.emplace();
    LevelPiece piece;
    piece.tiles = {{2, 0}};
    level.polyominos->push_back(piece);
    const std::string text = write_level_file(level);
    EXPECT_NE(text.find(c.row), std::string::npos) << text;
    EXPECT_TRUE(parse_level_file(text)) << text;
  }
}

TEST(SolutionFile, AbsentMovesAreNoSolutionAndAnEmptyListIsOne) {
  const std::optional<SolutionFile> absent = parse_solution_file(R"({"solution_length": 4})");
  ASSERT_TRUE(absent);
  EXPECT_EQ(absent->moves, std::nullopt);
  EXPECT_EQ(absent->solution_length, 4);
  const std::optional<SolutionFile> wrong = parse_solution_file(R"({"moves": {}})");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->moves, std::nullopt);
  const std::optional<SolutionFile> empty = parse_solution_file(R"({"moves": []})");
  ASSERT_TRUE(empty && empty->moves);
  EXPECT_TRUE(empty->moves->empty());
  EXPECT_EQ(empty->solution_length, std::nullopt);
  EXPECT_EQ(parse_solution_file("[1]"), std::nullopt);
  EXPECT_EQ(parse_solution_file(std::string(100, '[') + std::string(100, ']')), std::nullopt);
}

TEST(SolutionFile, MovesAreSkippedOnlyWhenUnreadableAndOtherStepsAreKeptForTheReplays) {
  const std::optional<SolutionFile> solution = parse_solution_file(R"({"moves": [
    [1, [0, 1], "extra"], [2.9, [1.0, 0]], [3], [4, [1]], [5, [1, 0, 0]], ["x", [1, 0]],
    [6, [0, 2]], [7, [0, 0]], [8, [0, -2147483648]], [9, [2147483647, 1e300]]]})");
  ASSERT_TRUE(solution && solution->moves);
  const int max = 2147483647;
  EXPECT_EQ(
      *solution->moves,
      (std::vector<Move>{
          {1, {0, -1}}, {2, {1, 0}}, {6, {0, -2}}, {7, {0, 0}}, {8, {0, max}}, {9, {max, -max}}}));
  // The replays refuse every step that is not one of the four unit steps, and change nothing.
  Board board;
  board.size = 4;
  board.pieces = {{6, {{0, 3}}}, {7, {{2, 3}}}, {8, {{0, 0}}}, {9, {{3, 0}}}};
  for (std::size_t i = 2; i < solution->moves->size(); ++i) {
    const Move& m = (*solution->moves)[i];
    Board replay = board;
    AliasMap aliases;
    EXPECT_FALSE(apply_recorded_move(replay, m, aliases)) << m.id;
    EXPECT_EQ(replay, board);
    EXPECT_EQ(slide_destination(board, m.id, m.dir), board.find(m.id)->cells);
  }
}

TEST(SolutionFile, WritingRoundTrips) {
  SolutionFile solution;
  solution.moves = std::vector<Move>{{1, UP}, {2, LEFT}};
  solution.solution_length = 2;
  solution.solved = true;
  const std::string text = write_solution_file(solution);
  EXPECT_EQ(text.find("puzzle_file"), std::string::npos);
  EXPECT_NE(text.find("[1, [0, 1]]"), std::string::npos);  // stored with y upward
  EXPECT_EQ(parse_solution_file(text), solution);
}

}  // namespace
}  // namespace obb::puzzle
