// Choosing the next move: atlas boards with the recorded move on the live ids, the bridge search's
// order and stop rules, and the two ways of having no move. Each case is also held against the
// literal reference.
#include <gtest/gtest.h>

#include "hint_reference.h"
#include "puzzle/hint_bridge.h"
#include "puzzle/hint_next_move.h"
#include "puzzle/rules.h"

namespace obb::puzzle {
namespace {

// Places each board in the atlas (fast and reference) with its count, and no next move.
struct HandAtlas {
  explicit HandAtlas(int n) : fast(n) {}
  void add(const Board& board, int moves_to_win) {
    fast.offer(board, {moves_to_win, std::nullopt});
    reference[reference::canonical_key(board)] = {moves_to_win, std::nullopt};
  }
  SolutionAtlas fast;
  reference::HintAtlas reference;
};

NextMoveHint choose_checked(const Board& board, const SolutionAtlas& fast,
                            const reference::HintAtlas& ref) {
  const NextMoveHint hint = choose_next_move(board, fast);
  EXPECT_EQ(hint, reference::choose_next_move(board, ref));
  return hint;
}

Board with_pieces(int n, std::vector<Piece> pieces, std::vector<Cell> barriers = {}) {
  Board b;
  b.size = n;
  b.pieces = std::move(pieces);
  b.barriers = std::move(barriers);
  return b;
}

Board apply_all(Board board, const std::vector<Move>& moves) {
  for (const Move& m : moves)
    board = apply_move(board, m);
  return board;
}

// 4 x 4: 1 (0,0), 2 (3,1), 3 (0,3); the file "2 left, 2 down" merges 2 into 1, then moves the
// merged piece under its old id 2 onto 3.
TEST(NextMoveHint, AtlasBoardsShowTheRecordedMoveOnThePieceThatMakesProgress) {
  const Board start = with_pieces(4, {{1, {{0, 0}}}, {2, {{3, 1}}}, {3, {{0, 3}}}});
  const std::vector<std::vector<Move>> files{{{2, LEFT}, {2, DOWN}}};
  const SolutionAtlas atlas = build_solution_atlas(start, files);
  const reference::HintAtlas ref = reference::rebuild_solution_atlas(start, files);
  const Board merged = apply_move(start, {2, LEFT});
  ASSERT_EQ(merged.pieces.size(), 2u);
  Board merged_reordered = merged;
  std::swap(merged_reordered.pieces[0], merged_reordered.pieces[1]);
  const Board renamed = with_pieces(4, {{5, {{0, 0}}}, {6, {{3, 1}}}, {7, {{0, 3}}}});
  struct Case {
    const char* name;
    Board board;
    Move expected;
  } cases[] = {
      {"start", start, {2, LEFT}},
      {"after the merge, id 2 gone", merged, {1, DOWN}},
      {"after the merge, 3 first", merged_reordered, {1, DOWN}},
      {"same cells, other ids", renamed, {6, LEFT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(choose_checked(c.board, atlas, ref),
              (NextMoveHint{NextMoveOutcome::ATLAS_MOVE, c.expected}));
  }
}

TEST(NextMoveHint, RecordedMoveThatNoPieceCompletesKeepsTheStoredId) {
  // The file's first move names a piece the level does not have: nothing makes progress.
  const Board start = with_pieces(4, {{1, {{0, 0}}}, {2, {{3, 0}}}});
  const std::vector<std::vector<Move>> files{{{3, DOWN}, {1, RIGHT}}};
  EXPECT_EQ(choose_checked(start, build_solution_atlas(start, files),
                           reference::rebuild_solution_atlas(start, files)),
            (NextMoveHint{NextMoveOutcome::ATLAS_MOVE, {3, DOWN}}));
}

// 5 x 5, 1 (0,0) and 2 (4,4): the valid moves are 1 right, 1 down, 2 left, 2 up, none solving.
TEST(NextMoveHint, OneMoveOffTakesTheFirstMoveInMoveOrderOntoTheAtlas) {
  const Board start = with_pieces(5, {{1, {{0, 0}}}, {2, {{4, 4}}}});
  struct Case {
    std::vector<std::pair<Move, int>> atlas;  // boards one move away, with their counts
    Move expected;
  } cases[] = {
      {{{{1, DOWN}, 5}, {{2, UP}, 1}}, {1, DOWN}},  // first found, although dearer
      {{{{2, UP}, 1}, {{1, RIGHT}, 9}}, {1, RIGHT}},
      {{{{2, UP}, 3}}, {2, UP}},
  };
  for (const Case& c : cases) {
    HandAtlas atlas(5);
    for (const auto& [move, count] : c.atlas)
      atlas.add(apply_move(start, move), count);
    EXPECT_EQ(choose_checked(start, atlas.fast, atlas.reference),
              (NextMoveHint{NextMoveOutcome::BRIDGE_MOVE, c.expected}));
  }
}

// 5 x 5 with a barrier wall at x = 2: 1 (0,2) on the left, 2 (4,2) on the right; they never meet.
Board walled() {
  return with_pieces(5, {{1, {{0, 2}}}, {2, {{4, 2}}}}, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
}

TEST(NextMoveHint, FurtherOffTakesTheLeastTotalCostTiesToTheFirstFound) {
  const Board start = walled();
  const Move r1{1, RIGHT};
  const Move d1{1, DOWN};
  const Move l2{2, LEFT};
  const Move d2{2, DOWN};
  const Board x = apply_all(start, {r1, d1});          // depth 2, first found under "1 right"
  const Board y = apply_all(start, {l2, d2});          // depth 2, under "2 left"
  const Board z = apply_all(start, {r1, d1, l2, d2});  // depth 4, under "1 right"
  struct Case {
    const char* name;
    int x, y, z;  // counts; -1: not in the atlas
    Move expected;
  } cases[] = {
      {"cheaper later board wins", 5, 3, -1, l2},
      {"equal costs: first found", 2, 2, -1, r1},
      {"deeper board, lower total", 5, 3, 0, r1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandAtlas atlas(5);
    for (auto [board, count] : {std::pair{x, c.x}, {y, c.y}, {z, c.z}}) {
      if (count >= 0)
        atlas.add(board, count);
    }
    EXPECT_EQ(choose_checked(start, atlas.fast, atlas.reference),
              (NextMoveHint{NextMoveOutcome::BRIDGE_MOVE, c.expected}));
  }
}

TEST(NextMoveHint, ReachableSolvedBoardBeatsEarlierFinds) {
  // The wall has a gap in the bottom row, so the pieces can meet, though not within two moves.
  Board start = walled();
  start.barriers.pop_back();
  HandAtlas atlas(5);
  atlas.add(apply_all(start, {{1, RIGHT}, {1, DOWN}}), 0);  // cost 2, under "1 right"
  const NextMoveHint hint = choose_checked(start, atlas.fast, atlas.reference);
  ASSERT_EQ(hint.outcome, NextMoveOutcome::BRIDGE_MOVE);
  EXPECT_EQ(hint.move, (Move{1, DOWN}));
  // "1 down" starts a route to a solved board within the search's reach.
  bool solves = false;
  for (const Move& a : generate_valid_moves(apply_move(start, hint.move))) {
    const Board after = apply_all(start, {hint.move, a});
    for (const Move& b : generate_valid_moves(after))
      solves = solves || apply_move(after, b).is_solved();
  }
  EXPECT_TRUE(solves);
}

TEST(NextMoveHint, NoMoveIsBlockedOrOffTheRoute) {
  // 3 x 3 with both pieces boxed in by barriers.
  const Board boxed =
      with_pieces(3, {{1, {{0, 0}}}, {2, {{2, 2}}}}, {{1, 0}, {0, 1}, {1, 2}, {2, 1}});
  EXPECT_EQ(choose_checked(boxed, SolutionAtlas(3), {}),
            (NextMoveHint{NextMoveOutcome::BLOCKED, {}}));
  // The walled board never reaches a solved board, and no atlas board is in reach.
  EXPECT_EQ(choose_checked(walled(), SolutionAtlas(5), {}),
            (NextMoveHint{NextMoveOutcome::OFF_ROUTE, {}}));
  HandAtlas far(5);
  far.add(with_pieces(5, {{1, {{1, 1}}}, {2, {{3, 3}}}}), 1);  // a board play cannot reach
  EXPECT_EQ(choose_checked(walled(), far.fast, far.reference),
            (NextMoveHint{NextMoveOutcome::OFF_ROUTE, {}}));
}

TEST(NextMoveHint, LastBoardOfAnUnfinishedFileEndsTheSearchAtOnce) {
  const Board start = with_pieces(4, {{1, {{0, 0}}}, {2, {{3, 0}}}});
  const SolutionAtlas atlas = build_solution_atlas(start, {{}});
  const BridgeResult bridge = bridge_search(start, atlas);
  EXPECT_FALSE(bridge.first_move);
  EXPECT_EQ(bridge.boards_taken, 1u);
  EXPECT_EQ(choose_checked(start, atlas, reference::rebuild_solution_atlas(start, {{}})),
            (NextMoveHint{NextMoveOutcome::OFF_ROUTE, {}}));
}

TEST(NextMoveHint, SolvedBoardNeedsNoHintAndUnfitBoardsGetNoMove) {
  EXPECT_EQ(choose_checked(with_pieces(4, {{1, {{0, 0}, {1, 0}}}}), SolutionAtlas(4), {}),
            (NextMoveHint{NextMoveOutcome::SOLVED, {}}));
  // A cell off the board: no search, but the pieces still have moves.
  const Board off = with_pieces(4, {{1, {{0, 0}}}, {2, {{5, 3}}}});
  EXPECT_EQ(bridge_search(off, SolutionAtlas(4)).boards_taken, 0u);
  EXPECT_EQ(choose_next_move(off, SolutionAtlas(4)).outcome, NextMoveOutcome::OFF_ROUTE);
}

}  // namespace
}  // namespace obb::puzzle
