// The level and solution files that ship in data/puzzles: every solution solves its level with the
// rules the hints replay it by, and the title level spells the title once its slides have run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "puzzle/level_file.h"
#include "puzzle/rules.h"
#include "puzzle/search.h"
#include "puzzle/solution_file.h"
#include "puzzle/solver.h"
#include "temp_dir.h"

namespace obb::puzzle {
namespace {

namespace fs = std::filesystem;

const fs::path PUZZLES = fs::path(OBB_SOURCE_DIR) / "data" / "puzzles";

// Solution files of level N as the game lists them: names that begin with "level_N_solution" and
// end in ".json", sorted as text.
std::vector<fs::path> solution_files(int number) {
  const std::string prefix = "level_" + std::to_string(number) + "_solution";
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(PUZZLES)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with(".json"))
      names.insert(name);
  }
  std::vector<fs::path> paths;
  for (const std::string& name : names)
    paths.push_back(PUZZLES / name);
  return paths;
}

int campaign_length() {
  int n = 0;
  while (n < 99 && fs::exists(PUZZLES / ("level_" + std::to_string(n + 1) + ".json")))
    ++n;
  return n;
}

TEST(ShippedLevels, EverySolutionFileSolvesItsLevelInTheFewestMoves) {
  const int count = campaign_length();
  EXPECT_GE(count, 60);
  for (int number = 0; number <= count; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    const fs::path level_path = PUZZLES / ("level_" + std::to_string(number) + ".json");
    std::string error;
    const std::optional<Board> board = read_level_board(test::read_text(level_path), &error);
    ASSERT_TRUE(board) << error;
    ASSERT_EQ(search_refusal(*board), "");  // no movable pieces touching at the start
    const SolveResult best = solve(*board);
    ASSERT_EQ(best.status, SolveStatus::SOLVED);
    EXPECT_GE(best.moves.size(), 2u) << "solved in one move";
    const std::vector<fs::path> files = solution_files(number);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front().filename().string(),
              "level_" + std::to_string(number) + "_solution.json");
    EXPECT_LE(files.size(), 5u);
    std::vector<std::vector<Move>> seen;
    for (const fs::path& path : files) {
      SCOPED_TRACE(path.filename().string());
      const std::optional<SolutionFile> solution =
          parse_solution_file(test::read_text(path), &error);
      ASSERT_TRUE(solution && solution->moves) << error;
      const std::vector<Move>& moves = *solution->moves;
      EXPECT_EQ(solution->solution_length, static_cast<int>(moves.size()));
      EXPECT_EQ(moves.size(), best.moves.size());
      EXPECT_EQ(std::find(seen.begin(), seen.end(), moves), seen.end())
          << "two solution files hold the same moves";
      seen.push_back(moves);
      Board replay = *board;
      AliasMap aliases;
      for (const Move& m : moves) {
        const Board before = replay;
        ASSERT_TRUE(apply_recorded_move(replay, m, aliases)) << "a move names no piece";
        ASSERT_NE(replay, before) << "a move changes nothing";
      }
      EXPECT_TRUE(replay.is_solved());
    }
  }
}

// The campaign gets harder smoothly. The shortest solutions rise from level to level by a few
// moves at most, every block of ten levels needs more moves on average than the block before, and
// the last third needs real thought (eight moves or more each). The stars, which also weigh the
// ways through and the dead ends, rise from block to block and never jump by more than two.
TEST(ShippedLevels, DifficultyRisesSmoothly) {
  const int count = campaign_length();
  std::vector<double> stars;
  std::vector<double> lengths;
  for (int number = 1; number <= count; ++number) {
    const std::string name = "level_" + std::to_string(number);
    const std::optional<LevelFile> level =
        parse_level_file(test::read_text(PUZZLES / (name + ".json")));
    ASSERT_TRUE(level && level->difficulty) << number;
    stars.push_back(*level->difficulty);
    const std::optional<SolutionFile> solution =
        parse_solution_file(test::read_text(PUZZLES / (name + "_solution.json")));
    ASSERT_TRUE(solution && solution->moves) << number;
    lengths.push_back(static_cast<double>(solution->moves->size()));
  }
  for (std::size_t i = 1; i < stars.size(); ++i) {
    EXPECT_LE(std::abs(stars[i] - stars[i - 1]), 2.0) << "level " << i + 1;
    EXPECT_LE(std::abs(lengths[i] - lengths[i - 1]), 3.0) << "level " << i + 1;
  }
  for (std::size_t i = lengths.size() - lengths.size() / 3; i < lengths.size(); ++i)
    EXPECT_GE(lengths[i], 8.0) << "level " << i + 1;
  for (const std::vector<double>* figures : {&stars, &lengths}) {
    double previous = -1.0;
    for (std::size_t block = 0; block + 10 <= figures->size(); block += 10) {
      double sum = 0.0;
      for (std::size_t i = block; i < block + 10; ++i)
        sum += (*figures)[i];
      EXPECT_GT(sum / 10.0, previous) << "levels " << block + 1 << " to " << block + 10;
      previous = sum / 10.0;
    }
  }
}

// The title sequence's slides in the order they start: the waves, then the drops of the three words
// interleaved by their start times (0.08 s apart within a word, words 0.15 s apart).
struct Slide {
  int id;
  Cell dir;
};
const Slide TITLE_SLIDES[] = {
    {12, RIGHT}, {14, LEFT}, {13, RIGHT}, {11, RIGHT}, {15, LEFT}, {10, RIGHT},
    {16, LEFT},  {6, DOWN},  {7, DOWN},   {3, DOWN},   {8, DOWN},  {4, DOWN},
    {9, DOWN},   {0, DOWN},  {5, DOWN},   {1, DOWN},   {2, DOWN},
};

// Rows 5..24 of the board once every slide has run, each cell showing its letter.
const char* const TITLE_PICTURE[] = {
    "        OOOO N..N EEE         ",  //
    "        O..O NN.N E..         ",  //
    "        O..O NNNN EEE         ",  //
    "        O..O N.NN E..         ",  //
    "        OOOO N..N EEE         ",  //
    "        BBB. III GGGG         ",  //
    "        B..B .I. G...         ",  //
    "        BBBB .I. G.GG         ",  //
    "        B..B .I. G..G         ",  //
    "        BBB. III GGGG         ",  //
    "     BBB. L.. OOOO BBB.       ",  //
    "     B..B L.. O..O B..B       ",  //
    "     BBBB L.. O..O BBBB       ",  //
    "     B..B L.. O..O B..B       ",  //
    "     BBB. LLL OOOO BBB.       ",  //
    "    PPPU.UZZZZZZL..EEESSS     ",  //
    "    P.PU.U..Z..ZL..E..S..     ",  //
    "    PPPU.U.ZZ.ZZL..EEESSS     ",  //
    "    P..U.UZZ.ZZ.L..E....S     ",  //
    "    P..UUUZZZZZZLLLEEESSS     ",  //
};

TEST(ShippedLevels, TitleLevelSlidesSpellTheTitle) {
  std::string error;
  const std::optional<LevelFile> level =
      parse_level_file(test::read_text(PUZZLES / "splash_level.json"), &error, false);
  ASSERT_TRUE(level && level->polyominos) << error;
  EXPECT_EQ(level->grid_size, 30);
  Board board;
  board.size = 30;
  for (const LevelPiece& p : *level->polyominos) {
    ASSERT_TRUE(p.poly_id);
    board.pieces.push_back({*p.poly_id, p.tiles});
  }
  ASSERT_EQ(board.pieces.size(), 17u);
  std::set<Cell> used;  // letters may touch (the title does not merge) but never overlap
  for (const Piece& p : board.pieces) {
    for (Cell c : p.cells) {
      ASSERT_TRUE(c.x >= 0 && c.y >= 0 && c.x < 30 && c.y < 30);
      ASSERT_TRUE(used.insert(c).second) << "two letters share a cell";
    }
  }
  for (const Slide& s : TITLE_SLIDES) {
    ASSERT_NE(board.find(s.id), nullptr) << s.id;
    board.find(s.id)->cells = slide_destination(board, s.id, s.dir);  // no merges in the title
  }
  const char letters[] = "ONEBIGBLOBPUZZLES";
  std::vector<std::string> picture(30, std::string(30, ' '));
  for (const Piece& p : board.pieces) {
    for (Cell c : p.cells)
      picture[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = letters[p.id];
  }
  for (int y = 0; y < 30; ++y) {
    std::string expected(30, ' ');
    if (y >= 5 && y < 25)
      expected = TITLE_PICTURE[y - 5];
    // '.' marks a gap inside a letter's outline; on the board it is an empty cell.
    std::replace(expected.begin(), expected.end(), '.', ' ');
    EXPECT_EQ(picture[static_cast<std::size_t>(y)], expected) << "row " << y;
  }
}

}  // namespace
}  // namespace obb::puzzle
