/*
 * Checks the separate steps a move is played in: how far cells can slide, shifting a piece,
 * finding a touching pair and merging it. The steps name pieces by their place in the board's
 * list, not by id, so two pieces with one id stay distinct. Hand-worked boards pin down each step
 * first. The last test then chains them, one slide followed by merges until nothing touches, and
 * compares the outcome with the literal rules on random boards.
 */
#include "puzzle/play_steps.h"

#include <gtest/gtest.h>

#include <random>

#include "puzzle/reference_rules.h"
#include "random_boards.h"

namespace obb::puzzle {
namespace {

// Takes pieces and barriers exactly as given, so a case can hold two pieces with id -1 or a
// barrier at x = 8 on an 8 x 8 board.
Board board_of(int n, std::vector<Piece> pieces, std::vector<Cell> barriers = {}) {
  Board b;
  b.size = n;
  b.pieces = std::move(pieces);
  b.barriers = std::move(barriers);
  return b;
}

TEST(PlaySteps, FreeStepsStopAtTheEdgeBarriersAndOtherPieces) {
  struct Case {
    const char* name;
    Board board;
    // Place of the sliding piece in the board's list; that piece alone is left out of the
    // blocking.
    std::size_t self;
    // Given apart from the board, so a slide can be measured from cells where the piece does not
    // stand.
    std::vector<Cell> cells;
    Cell dir;
    int expected;
  };
  const Board lone = board_of(8, {{1, {{3, 3}}}});
  const Board walled = board_of(8, {{1, {{3, 3}}}}, {{6, 3}});
  const Board pair = board_of(8, {{1, {{0, 0}, {1, 0}}}, {2, {{5, 0}}}});
  // Two pieces with one id: the other one still blocks.
  const Board twins = board_of(8, {{-1, {{0, 0}}}, {-1, {{4, 0}}}});
  const Board off_board_barrier = board_of(8, {{1, {{6, 2}}}}, {{8, 2}});
  // Rows count downward, so UP from (3,3) has 3 free steps to y = 0, while RIGHT has 4 to x = 7.
  const Case cases[] = {
      {"right to the edge", lone, 0, {{3, 3}}, RIGHT, 4},
      {"up to the edge", lone, 0, {{3, 3}}, UP, 3},
      {"before a barrier", walled, 0, {{3, 3}}, RIGHT, 2},
      {"before another piece", pair, 0, pair.pieces[0].cells, RIGHT, 3},
      {"a piece never blocks itself", pair, 1, pair.pieces[1].cells, LEFT, 3},
      {"a piece sharing the id blocks", twins, 0, {{0, 0}}, RIGHT, 3},
      {"no piece of the board: every piece blocks", lone, NO_PIECE, {{3, 2}}, DOWN, 0},
      {"other cells than the piece's own", pair, 0, {{0, 3}, {1, 3}}, RIGHT, 6},
      {"off the board is refused before any barrier", off_board_barrier, 0, {{6, 2}}, RIGHT, 1},
      {"not a unit step", lone, 0, {{3, 3}}, Cell{2, 0}, 0},
      {"no cells", lone, 0, {}, RIGHT, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(free_steps(c.board, c.self, c.cells, c.dir), c.expected) << c.name;
}

TEST(PlaySteps, ShiftMovesEveryCellInItsOwnOrder) {
  // The shift itself checks no rules: (3,-1) is no unit step, yet (2,1) goes straight to (5,0).
  Board b = board_of(8, {{1, {{2, 1}, {1, 1}, {1, 2}}}, {2, {{5, 5}}}});
  shift_piece(b, 0, {3, -1});
  EXPECT_EQ(b.pieces[0].cells, (std::vector<Cell>{{5, 0}, {4, 0}, {4, 1}}));
  EXPECT_EQ(b.pieces[1].cells, (std::vector<Cell>{{5, 5}}));
  const Board before = b;
  shift_piece(b, 2, {1, 0});
  EXPECT_EQ(b, before) << "a place beyond the board changes nothing";
}

TEST(PlaySteps, FirstTouchingPairScansPairsInBoardOrder) {
  struct Case {
    const char* name;
    Board board;
    // Indexed by place and allowed to be shorter than the piece list: places past its end are not
    // skipped, so {true} leaves out place 0 alone.
    std::vector<bool> skip;
    std::optional<PiecePair> expected;
  };
  // 0 touches 2 and 1 touches 2: the pair of the first piece comes first.
  const Board chain = board_of(8, {{5, {{0, 0}}}, {3, {{2, 0}}}, {9, {{1, 0}}}});
  const Board corner = board_of(8, {{1, {{0, 0}}}, {2, {{1, 1}}}});
  const Board apart = board_of(8, {{1, {{0, 0}}}, {2, {{2, 0}}}});
  const Case cases[] = {
      {"first piece's pair", chain, {}, PiecePair{0, 2}},
      {"skipped pieces take no part", chain, {true}, PiecePair{1, 2}},
      {"the partner skipped too", chain, {false, false, true}, std::nullopt},
      {"corners do not touch", corner, {}, std::nullopt},
      {"a gap does not touch", apart, {}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(first_touching_pair(c.board, c.skip), c.expected) << c.name;
}

TEST(PlaySteps, MergeAppendsOnePieceWithBothCellListsAndTheSmallerId) {
  struct Case {
    int first_id;
    int second_id;
    MergedFrom from;
    int merged_id;
  };
  const Case cases[] = {
      {2, 5, MergedFrom::FIRST, 2},
      {5, 2, MergedFrom::SECOND, 2},
      {4, 4, MergedFrom::SECOND, 4},
      {-1, 0, MergedFrom::FIRST, -1},
  };
  for (const Case& c : cases) {
    // Bystanders stand before and between the merged places 1 and 3, so the result shows both that
    // they close up in order and that the merged piece goes last.
    Board b = board_of(
        8, {{7, {{6, 6}}}, {c.first_id, {{1, 0}, {0, 0}}}, {8, {{6, 4}}}, {c.second_id, {{2, 0}}}});
    EXPECT_EQ(merge_pair(b, {1, 3}), c.from) << c.first_id << "+" << c.second_id;
    ASSERT_EQ(b.pieces.size(), 3u);
    EXPECT_EQ(b.pieces[0], (Piece{7, {{6, 6}}})) << "the others keep their order";
    EXPECT_EQ(b.pieces[1], (Piece{8, {{6, 4}}}));
    EXPECT_EQ(b.pieces[2], (Piece{c.merged_id, {{1, 0}, {0, 0}, {2, 0}}}));
  }
  // Naming the later place first puts its cell (1,0) ahead of (0,0) in the merged list.
  Board reversed = board_of(8, {{4, {{0, 0}}}, {4, {{1, 0}}}, {6, {{5, 5}}}});
  EXPECT_EQ(merge_pair(reversed, {1, 0}), MergedFrom::SECOND) << "equal ids: the second named";
  EXPECT_EQ(reversed.pieces, (std::vector<Piece>{{6, {{5, 5}}}, {4, {{1, 0}, {0, 0}}}}));
  Board b = board_of(8, {{1, {{0, 0}}}, {2, {{1, 0}}}});
  const Board before = b;
  // In turn: one place twice, a second place past the end, a first place past the end.
  for (const PiecePair bad : {PiecePair{0, 0}, PiecePair{0, 2}, PiecePair{2, 1}}) {
    EXPECT_EQ(merge_pair(b, bad), std::nullopt);
    EXPECT_EQ(b, before);
  }
}

// The steps played one after another end where the literal rules' whole move ends, whenever no
// pieces touch before the move: the same pieces under the same ids.
TEST(PlaySteps, StepsOfAMoveEndInTheReferenceMove) {
  testing::BoardRecipe recipe;
  // The merge loop below joins every touching pair on the board, so a pair already touching before
  // the slide would be merged as well.
  recipe.allow_touching = false;
  std::mt19937 rng(20260102);
  int merges = 0;
  for (int round = 0; round < 400; ++round) {
    const Board board = testing::random_board(rng, recipe);
    for (std::size_t i = 0; i < board.pieces.size(); ++i) {
      for (Cell dir : MOVE_DIRECTIONS) {
        Board steps = board;
        shift_piece(steps, i, dir * free_steps(steps, i, steps.pieces[i].cells, dir));
        // A merge reorders the list, so the pair is looked up afresh each time and i no longer
        // names the moved piece. Each merge leaves one piece fewer, which ends the loop.
        while (std::optional<PiecePair> pair = first_touching_pair(steps)) {
          merge_pair(steps, *pair);
          ++merges;
        }
        const Board expected = reference::apply_move(board, {board.pieces[i].id, dir});
        ASSERT_EQ(reference::canonical_key(steps), reference::canonical_key(expected));
        // The board's key ignores ids, so each id is also matched with the key of its own piece.
        // Being sorted by id, the maps don't depend on the order of the pieces.
        std::map<int, std::string> ids;
        std::map<int, std::string> expected_ids;
        for (const Piece& p : steps.pieces)
          ids[p.id] = reference::canonical_key(board_of(board.size, {p}));
        for (const Piece& p : expected.pieces)
          expected_ids[p.id] = reference::canonical_key(board_of(board.size, {p}));
        ASSERT_EQ(ids, expected_ids);
      }
    }
  }
  EXPECT_GT(merges, 100) << "the boards brought pieces together";
}

}  // namespace
}  // namespace obb::puzzle
