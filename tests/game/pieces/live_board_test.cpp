// The board model of the level in play: movable pieces in order with their colours, pieces that
// never move as barrier cells, and the merge that keeps the call's order of cells.
#include "pieces/live_board.h"

#include <gtest/gtest.h>

namespace obb {
namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color GREY{0.5, 0.5, 0.5, 1};

// Both kinds of piece get a key and answer the same queries, but the rules' view splits them:
// movable ones are listed in pieces, the others only lend their cells to barriers.
TEST(LiveBoard, PiecesThatNeverMoveAreTheRulesBarriersAndBlockSlides) {
  LiveBoard board;
  const LiveBoard::Key a = board.add({{0, 0}}, puzzle::PieceType::movable(), 3, RED);
  const LiveBoard::Key wall = board.add({{4, 0}, {4, 1}}, puzzle::PieceType::barrier(), -1, GREY);
  const LiveBoard::Key ghost = board.add({{0, 5}}, puzzle::PieceType::from_text("GHOST"), 7, GREY);
  const LiveBoard::Key b = board.add({{0, 3}}, puzzle::PieceType::movable(), -1, BLUE);

  // The wall and the ghost were added between a and b, yet b has index 1, because indices count
  // movable pieces only.
  EXPECT_EQ(board.board().pieces, (std::vector<puzzle::Piece>{{3, {{0, 0}}}, {-1, {{0, 3}}}}));
  // Barrier cells form one flat list in the order their pieces were added. GHOST is in it too: a
  // type need not be the barrier type to block.
  EXPECT_EQ(board.board().barriers, (std::vector<Cell>{{4, 0}, {4, 1}, {0, 5}}));
  EXPECT_EQ(board.key_at(0), a);
  EXPECT_EQ(board.key_at(1), b);
  EXPECT_EQ(board.type(ghost).text(), "GHOST");
  EXPECT_EQ(board.id(ghost), 7);

  EXPECT_EQ(board.free_steps(a, board.cells(a), {1, 0}), 3) << "stopped by the barrier";
  EXPECT_EQ(board.free_steps(b, board.cells(b), {0, 1}), 1) << "stopped by the other type";
  EXPECT_EQ(board.free_steps(ghost, board.cells(ghost), {0, 1}), 2) << "not by its own cells";
  // The shortest run decides for a piece of several cells: (4,0) has 3 free steps before a at
  // (0,0), while (4,1) would have 4 to the edge.
  EXPECT_EQ(board.free_steps(wall, board.cells(wall), {-1, 0}), 3) << "stopped by a";
  EXPECT_TRUE(board.occupied_by_others(a, {4, 1}));
  EXPECT_FALSE(board.occupied_by_others(wall, {4, 1}));

  board.shift(ghost, {2, 0});
  // The shifted cell keeps its place in the list, so moving one barrier does not reorder the rest.
  EXPECT_EQ(board.board().barriers, (std::vector<Cell>{{4, 0}, {4, 1}, {2, 5}}));
  board.remove(wall);
  EXPECT_EQ(board.free_steps(a, board.cells(a), {1, 0}), 7);
  // A removed key can still be asked about: it is simply not contained and has no cells.
  EXPECT_FALSE(board.contains(wall));
  EXPECT_TRUE(board.cells(wall).empty());
}

TEST(LiveBoard, MergeAppendsTheCallsCellsUnderTheSmallerIdWithThatPiecesColour) {
  struct Case {
    int first_id;
    int second_id;
    Color color;
  };
  // The smaller id brings its own piece's colour: 2 and 5 give id 2 in first's red, 5 and 2 give
  // id 2 in second's blue. On a tie such as 4 and 4 the second argument's colour wins.
  const Case cases[] = {{2, 5, RED}, {5, 2, BLUE}, {4, 4, BLUE}};
  for (const Case& c : cases) {
    LiveBoard board;
    const LiveBoard::Key later = board.add({{3, 0}}, puzzle::PieceType::movable(), 0, GREY);
    const LiveBoard::Key second =
        board.add({{1, 0}}, puzzle::PieceType::movable(), c.second_id, BLUE);
    const LiveBoard::Key first = board.add({{0, 0}}, puzzle::PieceType::movable(), c.first_id, RED);
    // Named against the board order: the cells still come first's first.
    const LiveBoard::Key merged = board.merge(first, second);
    ASSERT_NE(merged, LiveBoard::NO_KEY);
    EXPECT_FALSE(board.contains(first));
    EXPECT_FALSE(board.contains(second));
    // Both merged pieces leave the order, so the untouched piece stays at index 0 and the new one
    // comes after it.
    EXPECT_EQ(board.key_at(0), later);
    EXPECT_EQ(board.key_at(1), merged);
    EXPECT_EQ(board.cells(merged), (std::vector<Cell>{{0, 0}, {1, 0}}));
    EXPECT_EQ(board.id(merged), std::min(c.first_id, c.second_id));
    EXPECT_EQ(board.color(merged), c.color) << c.first_id << "+" << c.second_id;
    EXPECT_EQ(board.merge(merged, merged), LiveBoard::NO_KEY);
  }
  LiveBoard board;
  const LiveBoard::Key a = board.add({{0, 0}}, puzzle::PieceType::movable(), 1, RED);
  const LiveBoard::Key wall = board.add({{1, 0}}, puzzle::PieceType::barrier(), -1, GREY);
  EXPECT_EQ(board.merge(a, wall), LiveBoard::NO_KEY) << "only movable pieces merge";
  EXPECT_EQ(board.board().pieces.size(), 1u);
}

TEST(LiveBoard, EveryKeyFindsItsOwnPieceAfterRemovalsAndMerges) {
  LiveBoard board;
  std::vector<std::pair<LiveBoard::Key, std::vector<Cell>>> live;
  for (int i = 0; i < 40; ++i) {
    // Integer division runs first, so i = 13 lands at column 5, row 1 * 2 = 2. Columns differ by
    // one within a row, and the empty rows between keep pieces of different rows from touching.
    const std::vector<Cell> cells{{i % 8, i / 8 * 2}};
    const puzzle::PieceType type =
        i % 5 == 0 ? puzzle::PieceType::barrier() : puzzle::PieceType::movable();
    live.emplace_back(board.add(cells, type, i, GREY), cells);
  }
  std::vector<LiveBoard::Key> gone;
  // Every third piece goes, barriers such as 0 and 15 among them, so keys must survive removals
  // from both kinds.
  for (std::size_t i = 0; i < live.size(); i += 3) {
    board.remove(live[i].first);
    gone.push_back(live[i].first);
  }
  // Neighbours in a row, both still there and movable, merge.
  for (std::size_t i : {1u, 13u, 22u}) {
    const auto [first, first_cells] = live[i];
    const auto [second, second_cells] = live[i + 1];
    const LiveBoard::Key merged = board.merge(first, second);
    ASSERT_NE(merged, LiveBoard::NO_KEY) << i;
    gone.push_back(first);
    gone.push_back(second);
    live.emplace_back(merged, std::vector<Cell>{first_cells[0], second_cells[0]});
  }
  // Dead keys stay in live on purpose: the sweep checks that they are unknown as well as that the
  // surviving keys still give their own cells.
  for (const auto& [key, cells] : live) {
    const bool removed = std::find(gone.begin(), gone.end(), key) != gone.end();
    EXPECT_EQ(board.contains(key), !removed) << key;
    if (!removed) {
      EXPECT_EQ(board.cells(key), cells) << key;
    }
  }
  EXPECT_FALSE(board.contains(LiveBoard::NO_KEY));
  EXPECT_FALSE(board.contains(live.back().first + 1));
}

TEST(LiveBoard, TouchingPairsAreSearchedInBoardOrderPassingOverBusyPieces) {
  LiveBoard board;
  const LiveBoard::Key a = board.add({{0, 0}}, puzzle::PieceType::movable(), 1, RED);
  const LiveBoard::Key b = board.add({{5, 5}}, puzzle::PieceType::movable(), 2, RED);
  const LiveBoard::Key c = board.add({{1, 0}}, puzzle::PieceType::movable(), 3, RED);
  const LiveBoard::Key d = board.add({{5, 6}}, puzzle::PieceType::movable(), 4, RED);
  using Pair = std::optional<std::pair<LiveBoard::Key, LiveBoard::Key>>;
  // The search goes by the earlier piece of a pair: a touches c, and that beats b with d although
  // b was added before c.
  EXPECT_EQ(board.first_touching_pair({}), (Pair{{a, c}}));
  EXPECT_EQ(board.first_touching_pair({c}), (Pair{{b, d}}));
  // One busy piece rules out its whole pair, so a and d together leave nothing to find.
  EXPECT_EQ(board.first_touching_pair({a, d}), Pair{});
  EXPECT_TRUE(board.touching(d, b));
  EXPECT_FALSE(board.touching(a, b));
}

}  // namespace
}  // namespace obb
