// The solution atlas: counts from the replay history, blocked and unknown moves, the smaller count
// of two files through one board, keys without regard to ids.
#include <gtest/gtest.h>

#include "puzzle/hint_atlas.h"
#include "puzzle/rules.h"

namespace obb::puzzle {
namespace {

// 4 x 4, one row: 1 at the left, 2 at the right. "1 right" solves it at once.
Board one_row() {
  Board b;
  b.size = 4;
  b.pieces = {{1, {{0, 0}}}, {2, {{3, 0}}}};
  return b;
}

const Move k1Right{1, RIGHT};
const Move k2Left{2, LEFT};
const Move k2Down{2, DOWN};
const Move k2Up{2, UP};
const Move k3Down{3, DOWN};

TEST(SolutionAtlas, CountsMovesLeftAlongEachFile) {
  const Board start = one_row();
  const SolutionAtlas atlas = build_solution_atlas(start, {{k2Down, k1Right, k2Up}});
  const Board b1 = apply_move(start, k2Down);
  const Board b2 = apply_move(b1, k1Right);
  const Board b3 = apply_move(b2, k2Up);
  ASSERT_TRUE(b3.is_solved());
  EXPECT_EQ(atlas.size(), 4u);
  ASSERT_NE(atlas.find(start), nullptr);
  EXPECT_EQ(*atlas.find(start), (AtlasEntry{3, k2Down}));
  EXPECT_EQ(*atlas.find(b1), (AtlasEntry{2, k1Right}));
  EXPECT_EQ(*atlas.find(b2), (AtlasEntry{1, k2Up}));
  EXPECT_EQ(*atlas.find(b3), (AtlasEntry{0, std::nullopt}));
  EXPECT_EQ(atlas.find(apply_move(start, Move{1, DOWN})), nullptr);
}

TEST(SolutionAtlas, KeysIgnoreIdsAndPieceOrder) {
  const SolutionAtlas atlas = build_solution_atlas(one_row(), {{k1Right}});
  Board renamed = one_row();
  renamed.pieces = {{7, {{3, 0}}}, {5, {{0, 0}}}};
  ASSERT_NE(atlas.find(renamed), nullptr);
  EXPECT_EQ(atlas.find(renamed)->moves_to_win, 1);
  Board resized = one_row();
  resized.size = 5;
  EXPECT_EQ(atlas.find(resized), nullptr);
}

TEST(SolutionAtlas, TwoFilesThroughOneBoardKeepTheSmallerCountAndThatFilesMove) {
  const std::vector<Move> detour{k2Down, k1Right, k2Up};  // 3 moves from the start
  const std::vector<Move> direct{k1Right};                // 1
  const std::vector<Move> other_direct{k2Left};           // 1, a tie with `direct`
  struct Case {
    std::vector<std::vector<Move>> files;
    AtlasEntry start;
  } cases[] = {
      {{detour, direct}, {1, k1Right}},
      {{direct, detour}, {1, k1Right}},
      {{direct, other_direct}, {1, k1Right}},  // ties keep the first file's move
      {{other_direct, direct}, {1, k2Left}},
  };
  for (const Case& c : cases) {
    const SolutionAtlas atlas = build_solution_atlas(one_row(), c.files);
    ASSERT_NE(atlas.find(one_row()), nullptr);
    EXPECT_EQ(*atlas.find(one_row()), c.start);
  }
}

TEST(SolutionAtlas, BlockedMovesRepeatTheBoardAndUnknownIdsAddNoBoard) {
  // "1 left" is blocked at the wall: the start appears twice and the later entry (one move left,
  // "1 right" next) wins.
  const SolutionAtlas blocked = build_solution_atlas(one_row(), {{Move{1, LEFT}, k1Right}});
  EXPECT_EQ(blocked.size(), 2u);
  EXPECT_EQ(*blocked.find(one_row()), (AtlasEntry{1, k1Right}));
  EXPECT_EQ(*blocked.find(apply_move(one_row(), k1Right)), (AtlasEntry{0, std::nullopt}));
  // "3 down" names no piece: no board is added for it, so it stays the start's next move and the
  // count only covers the moves that were played.
  const SolutionAtlas unknown = build_solution_atlas(one_row(), {{k3Down, k1Right}});
  EXPECT_EQ(unknown.size(), 2u);
  EXPECT_EQ(*unknown.find(one_row()), (AtlasEntry{1, k3Down}));
}

TEST(SolutionAtlas, ReplaysFollowOneAliasStep) {
  // 1 (0,0), 2 (3,1), 3 (0,3): "2 left" merges 2 into 1; "2 down" then moves 1 onto 3.
  Board start;
  start.size = 4;
  start.pieces = {{1, {{0, 0}}}, {2, {{3, 1}}}, {3, {{0, 3}}}};
  const SolutionAtlas atlas = build_solution_atlas(start, {{k2Left, k2Down}});
  EXPECT_EQ(atlas.size(), 3u);
  Board solved;
  solved.size = 4;
  solved.pieces = {{1, {{0, 1}, {0, 2}, {0, 3}}}};
  ASSERT_NE(atlas.find(solved), nullptr);
  EXPECT_EQ(atlas.find(solved)->moves_to_win, 0);
}

TEST(SolutionAtlas, EmptyFileRecordsTheStartWithoutMove) {
  const SolutionAtlas atlas = build_solution_atlas(one_row(), {{}});
  ASSERT_NE(atlas.find(one_row()), nullptr);
  EXPECT_EQ(*atlas.find(one_row()), (AtlasEntry{0, std::nullopt}));
  EXPECT_TRUE(build_solution_atlas(one_row(), {}).empty());
}

TEST(SolutionAtlas, BoardsTheRulesCannotHoldAreLeftOut) {
  Board off_board = one_row();
  off_board.pieces[1].cells = {{4, 0}};
  SolutionAtlas atlas(4);
  atlas.offer(off_board, {1, std::nullopt});
  EXPECT_TRUE(atlas.empty());
  EXPECT_EQ(atlas.find(off_board), nullptr);
}

}  // namespace
}  // namespace obb::puzzle
