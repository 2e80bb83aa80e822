#include "puzzle/rules.h"

#include <gtest/gtest.h>

#include <random>

#include "puzzle/reference_rules.h"
#include "random_boards.h"

namespace obb::puzzle {
namespace {

Board single(int n, std::vector<Cell> cells) {
  Board b;
  b.size = n;
  b.pieces.push_back({1, std::move(cells)});
  return b;
}

TEST(PuzzleRules, SlideStopsAtEdgesBarriersAndPieces) {
  struct Case {
    const char* name;
    Board board;
    Cell dir;
    std::vector<Cell> expected;
  };
  Board barrier = single(8, {{3, 3}});
  barrier.barriers = {{6, 3}};
  Board blocked = single(8, {{3, 3}});
  blocked.pieces.push_back({2, {{4, 3}}});
  Board domino = single(8, {{0, 0}, {1, 0}});
  domino.pieces.push_back({2, {{5, 1}}});
  const Case cases[] = {
      {"right to the edge", single(8, {{3, 3}}), RIGHT, {{7, 3}}},
      {"up to the edge", single(8, {{3, 3}}), UP, {{3, 0}}},
      {"stops before a barrier", barrier, RIGHT, {{5, 3}}},
      {"first step blocked keeps cells", blocked, RIGHT, {{3, 3}}},
      {"any cell blocks the whole piece", domino, RIGHT, {{6, 0}, {7, 0}}},
      {"one-cell board", single(1, {{0, 0}}), DOWN, {{0, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(slide_destination(c.board, 1, c.dir), c.expected) << c.name;
    EXPECT_EQ(reference::slide_destination(c.board, 1, c.dir), c.expected) << c.name;
  }
  EXPECT_TRUE(slide_destination(single(8, {{0, 0}}), 9, RIGHT).empty());
}

TEST(PuzzleRules, ValidMovesFollowBoardAndDirectionOrder) {
  Board b;
  b.size = 3;
  b.pieces = {{7, {{0, 0}}}, {2, {{2, 2}}}};
  const std::vector<Move> expected{{7, RIGHT}, {7, DOWN}, {2, LEFT}, {2, UP}};
  EXPECT_EQ(generate_valid_moves(b), expected);
}

// Barrier cells are never a piece's own, also for a piece numbered -1: with the occupancy map of
// the move list it stops in front of them as it does without one.
TEST(PuzzleRules, PieceNumberedMinusOneStopsAtBarriers) {
  Board b;
  b.size = 4;
  b.pieces = {{-1, {{0, 0}}}};
  b.barriers = {{1, 0}, {0, 2}};
  const OccupancyMap map(b);
  const reference::OccupancyMap ref_map = reference::build_occupancy_map(b);
  EXPECT_EQ(slide_destination(b, -1, RIGHT, &map), (std::vector<Cell>{{0, 0}}));
  EXPECT_EQ(slide_destination(b, -1, DOWN, &map), (std::vector<Cell>{{0, 1}}));
  EXPECT_EQ(reference::slide_destination(b, -1, RIGHT, &ref_map), (std::vector<Cell>{{0, 0}}));
  const std::vector<Move> expected{{-1, DOWN}};
  EXPECT_EQ(generate_valid_moves(b), expected);
  EXPECT_EQ(reference::generate_valid_moves(b), expected);
}

TEST(PuzzleRules, MergeKeepsSmallerIdInItsPlaceAndRecordsAliases) {
  // 5 slides down between 3 (left) and 9 (right) and touches both.
  Board b;
  b.size = 4;
  b.pieces = {{9, {{2, 3}}}, {5, {{1, 0}}}, {3, {{0, 3}}}};
  b.barriers = {};
  Board after = apply_move(b, {5, DOWN});
  ASSERT_EQ(after.pieces.size(), 1u);
  EXPECT_EQ(after.pieces[0].id, 3);
  // Moved cells first, then each absorbed piece's cells in board order.
  const std::vector<Cell> cells{{1, 3}, {2, 3}, {0, 3}};
  EXPECT_EQ(after.pieces[0].cells, cells);

  Board two = b;
  two.pieces[2].cells = {{0, 1}};  // 3 out of reach: only 9 merges, and 5 < 9 keeps 5
  AliasMap aliases;
  ASSERT_TRUE(apply_recorded_move(two, {5, DOWN}, aliases));
  ASSERT_EQ(two.pieces.size(), 2u);
  EXPECT_EQ(two.pieces[0].id, 5);  // the surviving entry keeps its own place
  EXPECT_EQ(aliases.at(9), 5);
  // A move naming the absorbed id acts on the piece that absorbed it.
  ASSERT_TRUE(apply_recorded_move(two, {9, UP}, aliases));
  EXPECT_EQ(two.find(5)->cells, (std::vector<Cell>{{1, 0}, {2, 0}}));
  EXPECT_FALSE(apply_recorded_move(two, {42, UP}, aliases));
}

TEST(PuzzleRules, CornerContactDoesNotMerge) {
  Board b;
  b.size = 3;
  b.pieces = {{1, {{0, 2}}}, {2, {{1, 0}}}};
  b.barriers = {{1, 2}};
  // 1 slides up to (0, 0): beside 2. 2 at (1, 0), so they merge; move 2 down instead: stops at (1,
  // 1), touching 1 at (0, 2) only by a corner.
  Board after = apply_move(b, {2, DOWN});
  EXPECT_EQ(after.pieces.size(), 2u);
  EXPECT_EQ(apply_move(b, {1, UP}).pieces.size(), 1u);
}

TEST(PuzzleRules, CanonicalKeyIgnoresIdsOrderAndCellOrder) {
  Board a;
  a.pieces = {{1, {{0, 0}, {1, 0}}}, {2, {{5, 5}}}};
  Board b;
  b.pieces = {{7, {{5, 5}}}, {3, {{1, 0}, {0, 0}}}};
  b.barriers = {{4, 4}};
  EXPECT_EQ(canonical_key(a), canonical_key(b));
  EXPECT_EQ(reference::canonical_key(a), reference::canonical_key(b));
  Board c = a;
  c.pieces = {{1, {{0, 0}}}, {2, {{1, 0}}}, {3, {{5, 5}}}};  // same cells, split differently
  EXPECT_NE(canonical_key(a), canonical_key(c));
  EXPECT_NE(reference::canonical_key(a), reference::canonical_key(c));
}

// The fast rules and the literal ones agree on random boards and random move sequences, touching
// pieces, barriers and the id -1 included.
TEST(PuzzleRules, FastRulesMatchReferenceOnRandomPlay) {
  std::mt19937 rng(1234);
  testing::BoardRecipe recipe;
  for (int round = 0; round < 400; ++round) {
    Board board = testing::random_board(rng, recipe);
    for (int step = 0; step < 12; ++step) {
      const std::vector<Move> moves = generate_valid_moves(board);
      ASSERT_EQ(moves, reference::generate_valid_moves(board)) << "round " << round;
      for (const Piece& p : board.pieces) {
        const reference::OccupancyMap ref_map = reference::build_occupancy_map(board);
        const OccupancyMap map(board);
        for (Cell dir : MOVE_DIRECTIONS) {
          ASSERT_EQ(slide_destination(board, p.id, dir),
                    reference::slide_destination(board, p.id, dir));
          ASSERT_EQ(slide_destination(board, p.id, dir, &map),
                    reference::slide_destination(board, p.id, dir, &ref_map));
        }
      }
      if (moves.empty())
        break;
      const Move m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
      Board fast = apply_move(board, m);
      Board ref = reference::apply_move(board, m);
      ASSERT_EQ(fast, ref) << "round " << round << " step " << step;
      board = fast;
    }
  }
}

TEST(PuzzleRules, CanonicalKeysAgreeWithReferenceKeys) {
  std::mt19937 rng(99);
  testing::BoardRecipe recipe;
  recipe.max_size = 5;
  std::vector<std::pair<BoardKey, std::string>> seen;
  for (int i = 0; i < 300; ++i) {
    Board b = testing::random_board(rng, recipe);
    seen.push_back({canonical_key(b), reference::canonical_key(b)});
  }
  for (const auto& [fk, rk] : seen) {
    for (const auto& [fk2, rk2] : seen) {
      ASSERT_EQ(fk == fk2, rk == rk2);
    }
  }
}

}  // namespace
}  // namespace obb::puzzle
