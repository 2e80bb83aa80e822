#include "puzzle/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "puzzle/difficulty.h"
#include "puzzle/reference_rules.h"
#include "puzzle/rules.h"
#include "puzzle/solver.h"
#include "random_boards.h"

namespace obb::puzzle {
namespace {

bool replays_to_solved(Board board, const std::vector<Move>& moves) {
  for (const Move& m : moves) {
    if (board.find(m.id) == nullptr)
      return false;
    Board next = reference::apply_move(board, m);
    if (next == board)
      return false;  // a move that changes nothing is not a move
    board = next;
  }
  return board.is_solved();
}

// On random small levels the bitboard search and the literal breadth-first search agree on the
// shortest length and on the number of reachable boards, and every solution replays.
TEST(PuzzleSearch, MatchesReferenceBreadthFirstSearch) {
  std::mt19937 rng(2024);
  testing::BoardRecipe recipe;
  recipe.min_size = 2;
  recipe.max_size = 9;
  recipe.max_pieces = 5;
  recipe.max_piece_cells = 3;
  recipe.allow_touching = false;
  int solved = 0;
  for (int round = 0; round < 150; ++round) {
    const Board board = testing::random_board(rng, recipe);
    const reference::BfsResult ref = reference::breadth_first_search(board, 20000, false);
    if (!ref.complete)
      continue;
    SearchGraph graph;
    SearchLimits limits;
    limits.stop_at_solution = false;
    limits.record_edges = true;
    ASSERT_TRUE(search(board, limits, graph)) << search_refusal(board);
    EXPECT_TRUE(graph.complete);
    EXPECT_EQ(graph.size(), ref.boards_visited) << "round " << round;
    const SolveResult result = solve(board);
    EXPECT_EQ(result.status == SolveStatus::SOLVED, ref.optimal_length >= 0);
    if (result.status == SolveStatus::SOLVED) {
      ++solved;
      EXPECT_EQ(static_cast<int>(result.moves.size()), ref.optimal_length);
      EXPECT_TRUE(replays_to_solved(board, result.moves));
      const auto all = optimal_solutions(graph, 5);
      ASSERT_FALSE(all.empty());
      EXPECT_EQ(all.front(), result.moves);
      for (const auto& s : all)
        EXPECT_TRUE(replays_to_solved(board, s));
      EXPECT_EQ(measure_difficulty(graph).optimal_length, ref.optimal_length);
      // Stopping once the solution depth is done keeps every shortest solution.
      SearchGraph shallow;
      SearchLimits to_depth = limits;
      to_depth.stop_after_solution_depth = true;
      ASSERT_TRUE(search(board, to_depth, shallow));
      EXPECT_LE(shallow.size(), graph.size());
      EXPECT_EQ(optimal_solutions(shallow, 50), optimal_solutions(graph, 50));
    } else {
      EXPECT_EQ(result.status, SolveStatus::UNSOLVABLE);
    }
  }
  EXPECT_GT(solved, 20);
}

// Each node's recorded moves lead to exactly the boards the fast rules produce from it.
TEST(PuzzleSearch, EdgesAreTheRulesMoves) {
  std::mt19937 rng(7);
  testing::BoardRecipe recipe;
  recipe.min_size = 9;
  recipe.max_size = 17;  // two, three, four and eight words per bit string
  recipe.max_pieces = 4;
  recipe.allow_touching = false;
  for (int round = 0; round < 30; ++round) {
    const Board board = testing::random_board(rng, recipe);
    if (board.pieces.size() < 2)
      continue;  // solved boards are not expanded
    SearchGraph graph;
    SearchLimits limits{3000, false, true};
    ASSERT_TRUE(search(board, limits, graph));
    // Rebuild the boards along first-reached links with the rules and compare the start's moves.
    const std::vector<Move> moves = generate_valid_moves(board);
    ASSERT_EQ(graph.edge_begin[1] - graph.edge_begin[0], moves.size());
    for (std::size_t e = 0; e < moves.size(); ++e) {
      EXPECT_EQ(graph.edge_move[e], moves[e]);
      const std::uint32_t to = graph.edge_to[e];
      Board replayed = board;
      for (const Move& m : graph.path_to(to))
        replayed = apply_move(replayed, m);
      EXPECT_EQ(canonical_key(replayed), canonical_key(apply_move(board, moves[e])));
    }
  }
}

// Widths whose rows straddle words at run-time offsets (9, 12, 33) and the widest board: the
// search agrees with the literal rules on how many boards are reachable and on the shortest
// length, and the first boards' moves lead where the literal rules say. Pieces of up to six cells
// give bent and hollow shapes whose cells stand in front of one another.
TEST(PuzzleSearch, MatchesReferenceRulesOnWideBoards) {
  std::mt19937 rng(99);
  int compared = 0;
  for (int width : {9, 12, 33, 64}) {
    testing::BoardRecipe recipe;
    recipe.min_size = width;
    recipe.max_size = width;
    recipe.max_pieces = 4;
    recipe.max_piece_cells = 6;
    recipe.max_barriers = width * 2;
    recipe.allow_touching = false;
    for (int round = 0; round < 12; ++round) {
      SCOPED_TRACE("width " + std::to_string(width) + ", round " + std::to_string(round));
      const Board board = testing::random_board(rng, recipe);
      const reference::BfsResult ref = reference::breadth_first_search(board, 4000, false);
      if (!ref.complete)
        continue;
      SearchGraph graph;
      SearchLimits limits;
      limits.stop_at_solution = false;
      limits.record_edges = true;
      ASSERT_TRUE(search(board, limits, graph)) << search_refusal(board);
      ++compared;
      EXPECT_EQ(graph.size(), ref.boards_visited);
      const SolveResult result = solve(board);
      EXPECT_EQ(result.status == SolveStatus::SOLVED ? static_cast<int>(result.moves.size()) : -1,
                ref.optimal_length);
      for (std::uint32_t u = 0; u < std::min<std::size_t>(graph.size(), 40); ++u) {
        Board at = board;
        for (const Move& m : graph.path_to(u))
          at = reference::apply_move(at, m);
        const std::vector<Move> moves =
            at.is_solved() ? std::vector<Move>{} : reference::generate_valid_moves(at);
        ASSERT_EQ(graph.edge_begin[u + 1] - graph.edge_begin[u], moves.size());
        for (std::size_t e = 0; e < moves.size(); ++e) {
          const std::uint32_t edge = graph.edge_begin[u] + static_cast<std::uint32_t>(e);
          EXPECT_EQ(graph.edge_move[edge], moves[e]);
          Board reached = board;
          for (const Move& m : graph.path_to(graph.edge_to[edge]))
            reached = reference::apply_move(reached, m);
          EXPECT_EQ(reference::canonical_key(reached),
                    reference::canonical_key(reference::apply_move(at, moves[e])));
        }
      }
    }
  }
  EXPECT_GT(compared, 30);
}

TEST(PuzzleSearch, RefusesBoardsItCannotTake) {
  Board touching;
  touching.size = 4;
  touching.pieces = {{1, {{0, 0}}}, {2, {{1, 0}}}};
  Board off;
  off.size = 4;
  off.pieces = {{1, {{4, 0}}}, {2, {{2, 2}}}};
  Board shared;
  shared.size = 4;
  shared.pieces = {{1, {{0, 0}}}, {2, {{3, 3}}}};
  shared.barriers = {{3, 3}};
  for (const Board& b : {touching, off, shared}) {
    const SolveResult r = solve(b);
    EXPECT_EQ(r.status, SolveStatus::REFUSED);
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(PuzzleSearch, ReportsUnknownPastTheLimitAndUnsolvableWhenExhausted) {
  Board stuck;  // two pieces in opposite corners of a 3 x 3 ring of barriers can never meet
  stuck.size = 3;
  stuck.pieces = {{1, {{0, 0}}}, {2, {{2, 2}}}};
  stuck.barriers = {{1, 0}, {0, 1}, {1, 2}, {2, 1}, {1, 1}};
  EXPECT_EQ(solve(stuck).status, SolveStatus::UNSOLVABLE);
  Board open;
  open.size = 8;
  open.pieces = {{1, {{0, 0}}}, {2, {{2, 2}}}, {3, {{4, 6}}}, {4, {{6, 4}}}};
  EXPECT_EQ(solve(open, 3).status, SolveStatus::UNKNOWN);
  EXPECT_EQ(solve(open).status, SolveStatus::SOLVED);
}

// A memory budget bounds the boards and, when edges are recorded, the moves kept: the search
// then stops short, as at its board limit.
TEST(PuzzleSearch, StopsAtItsMemoryBudget) {
  Board open;
  open.size = 8;
  open.pieces = {{1, {{0, 0}}}, {2, {{2, 2}}}, {3, {{4, 6}}}, {4, {{6, 4}}}};
  SearchLimits all{1'000'000, false, true};
  SearchGraph whole;
  ASSERT_TRUE(search(open, all, whole));
  ASSERT_TRUE(whole.complete);
  const std::size_t bytes = whole.size() * search_bytes_per_board(open, true);
  for (bool edges : {false, true}) {
    SCOPED_TRACE(edges);
    SearchLimits limits;
    limits.stop_at_solution = false;
    limits.record_edges = edges;
    limit_memory(bytes / 4, open, limits);
    SearchGraph graph;
    ASSERT_TRUE(search(open, limits, graph));
    EXPECT_FALSE(graph.complete);
    EXPECT_LE(graph.size(), limits.max_states);
    EXPECT_LE(graph.size() * search_bytes_per_board(open, edges) +
                  graph.edge_to.size() * search_bytes_per_edge(),
              bytes / 4);
  }
  // A budget too small for a board still searches the start board.
  SearchLimits tiny;
  limit_memory(1, open, tiny);
  EXPECT_EQ(tiny.max_states, 1u);
}

TEST(PuzzleSearch, SolvesThirtyByThirtyBoards) {
  Board b;
  b.size = 30;
  b.pieces = {{4, {{0, 0}, {1, 0}}}, {2, {{29, 29}}}, {9, {{15, 3}}}};
  const SolveResult r = solve(b);
  ASSERT_EQ(r.status, SolveStatus::SOLVED);
  EXPECT_TRUE(replays_to_solved(b, r.moves));
}

}  // namespace
}  // namespace obb::puzzle
