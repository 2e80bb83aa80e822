// The fast hint functions against the literal reference on the shipped campaign levels: the same
// atlas along every recorded route, the same final shape, and the same next move from boards off
// the routes (random walks from the start and from route boards).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "hint_reference.h"
#include "puzzle/hint_final_shape.h"
#include "puzzle/hint_next_move.h"
#include "puzzle/level_file.h"
#include "puzzle/rules.h"
#include "puzzle/solution_file.h"
#include "temp_dir.h"

namespace obb::puzzle {
namespace {

namespace fs = std::filesystem;

const fs::path PUZZLES = fs::path(OBB_SOURCE_DIR) / "data" / "puzzles";

struct Level {
  Board initial;
  std::vector<std::vector<Move>> solutions;  // in the order of their file names
};

std::optional<Level> read_level(int number) {
  const std::string stem = "level_" + std::to_string(number);
  const std::optional<Board> board = read_level_board(test::read_text(PUZZLES / (stem + ".json")));
  if (!board)
    return std::nullopt;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(PUZZLES)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(stem + "_solution") && name.ends_with(".json"))
      names.insert(name);
  }
  Level level{*board, {}};
  for (const std::string& name : names) {
    auto file = parse_solution_file(test::read_text(PUZZLES / name));
    if (file && file->moves)
      level.solutions.push_back(*file->moves);
  }
  return level;
}

TEST(HintOracle, CampaignLevelsGiveTheReferenceHints) {
  std::mt19937 rng(20240613);
  int levels = 0;
  int off_route = 0;
  int bridged = 0;
  for (int number = 0; number < 100; ++number) {
    const std::optional<Level> level = read_level(number);
    if (!level)
      break;
    SCOPED_TRACE("level " + std::to_string(number));
    ++levels;
    ASSERT_FALSE(level->solutions.empty());
    const SolutionAtlas atlas = build_solution_atlas(level->initial, level->solutions);
    const reference::HintAtlas ref =
        reference::rebuild_solution_atlas(level->initial, level->solutions);
    EXPECT_EQ(atlas.size(), ref.size());
    EXPECT_EQ(final_shape_cells(level->initial, level->solutions[0]),
              reference::simulate_solution_to_get_final_shape(level->initial, level->solutions[0]));
    // Every route board, and walks of 1 to 6 random moves from some of them.
    std::vector<Board> boards;
    for (const std::vector<Move>& moves : level->solutions) {
      Board board = level->initial;
      AliasMap aliases;
      boards.push_back(board);
      for (const Move& m : moves) {
        if (apply_recorded_move(board, m, aliases))
          boards.push_back(board);
      }
    }
    for (const Board& board : boards) {
      const AtlasEntry* entry = atlas.find(board);
      const auto it = ref.find(reference::canonical_key(board));
      ASSERT_NE(entry, nullptr);
      ASSERT_NE(it, ref.end());
      EXPECT_EQ(entry->moves_to_win, it->second.moves_to_win);
      EXPECT_EQ(entry->next_move, it->second.next_move_ref);
    }
    const std::size_t route_boards = boards.size();
    for (int walk = 0; walk < 6; ++walk) {
      Board board = boards[std::uniform_int_distribution<std::size_t>(0, route_boards - 1)(rng)];
      const int steps = std::uniform_int_distribution<int>(1, 6)(rng);
      for (int s = 0; s < steps; ++s) {
        const std::vector<Move> moves = generate_valid_moves(board);
        if (moves.empty())
          break;
        board = apply_move(
            board, moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)]);
      }
      boards.push_back(board);
    }
    for (const Board& board : boards) {
      const NextMoveHint hint = choose_next_move(board, atlas);
      EXPECT_EQ(hint, reference::choose_next_move(board, ref));
      off_route += atlas.find(board) == nullptr ? 1 : 0;
      bridged += hint.outcome == NextMoveOutcome::BRIDGE_MOVE ? 1 : 0;
    }
  }
  EXPECT_GE(levels, 60);
  // The walks must leave the routes often enough for the bridge search to be exercised.
  EXPECT_GE(off_route, levels);
  EXPECT_GE(bridged, levels / 2);
}

// Following next-move hints from the start solves every level, in no more moves than its best
// file.
TEST(HintOracle, HintsFollowedFromTheStartSolveEveryLevel) {
  for (int number = 0; number < 100; ++number) {
    const std::optional<Level> level = read_level(number);
    if (!level)
      break;
    SCOPED_TRACE("level " + std::to_string(number));
    const SolutionAtlas atlas = build_solution_atlas(level->initial, level->solutions);
    Board board = level->initial;
    const int budget = atlas.find(board)->moves_to_win;
    int played = 0;
    for (; played <= budget && !board.is_solved(); ++played) {
      const NextMoveHint hint = choose_next_move(board, atlas);
      ASSERT_EQ(hint.outcome, NextMoveOutcome::ATLAS_MOVE);
      board = apply_move(board, hint.move);
    }
    EXPECT_TRUE(board.is_solved());
    EXPECT_LE(played, budget);
  }
}

}  // namespace
}  // namespace obb::puzzle
