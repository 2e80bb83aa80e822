// The final shape: the primary solution replayed with aliases, and the outline edges of cells.
#include <gtest/gtest.h>

#include "puzzle/hint_final_shape.h"

namespace obb::puzzle {
namespace {

TEST(FinalShape, ReplaysWithOneAliasStepAndKeepsTheMergedCellOrder) {
  // 5 x 5: 1 (0,1), 2 (4,2), 3 (4,4). "3 up" merges 3 into 2 (alias 3 -> 2); "2 left" merges 2
  // into 1 (alias 2 -> 1); "3 down" looks 3 up once, finds 2 gone, and is skipped; "2 down" moves
  // 1 through its alias.
  Board start;
  start.size = 5;
  start.pieces = {{1, {{0, 1}}}, {2, {{4, 2}}}, {3, {{4, 4}}}};
  const std::vector<Move> moves{{3, UP}, {2, LEFT}, {3, DOWN}, {2, DOWN}};
  EXPECT_EQ(final_shape_cells(start, moves), (std::vector<Cell>{{0, 4}, {0, 3}, {0, 2}}));
  // Without the last move: the merged piece where "2 left" left it, moved cells first.
  EXPECT_EQ(final_shape_cells(start, {moves.begin(), moves.end() - 1}),
            (std::vector<Cell>{{0, 3}, {0, 2}, {0, 1}}));
}

TEST(FinalShape, UnsolvedReplayGivesEveryPieceInBoardOrder) {
  Board start;
  start.size = 4;
  start.pieces = {{2, {{3, 3}}}, {1, {{0, 0}, {0, 1}}}};
  start.barriers = {{2, 1}};
  EXPECT_EQ(final_shape_cells(start, {{1, RIGHT}, {9, UP}}),
            (std::vector<Cell>{{3, 3}, {1, 0}, {1, 1}}));
  EXPECT_TRUE(final_shape_cells(Board{}, {{1, RIGHT}}).empty());
}

TEST(OutlineEdges, SingleCellHasFourSidesClockwise) {
  EXPECT_EQ(perimeter_edges({{2, 3}}),
            (std::vector<OutlineEdge>{
                {{2, 3}, {3, 3}}, {{3, 3}, {3, 4}}, {{3, 4}, {2, 4}}, {{2, 4}, {2, 3}}}));
}

TEST(OutlineEdges, LShapeHasEightUnitSidesAndNoneInside) {
  // (0,0) over (0,1), with (1,1) to the right of the lower cell.
  const std::vector<OutlineEdge> edges = perimeter_edges({{0, 0}, {0, 1}, {1, 1}});
  EXPECT_EQ(edges, (std::vector<OutlineEdge>{{{0, 0}, {1, 0}},
                                             {{1, 0}, {1, 1}},
                                             {{0, 1}, {0, 0}},
                                             {{1, 2}, {0, 2}},
                                             {{0, 2}, {0, 1}},
                                             {{1, 1}, {2, 1}},
                                             {{2, 1}, {2, 2}},
                                             {{2, 2}, {1, 2}}}));
  EXPECT_TRUE(perimeter_edges({}).empty());
}

}  // namespace
}  // namespace obb::puzzle
