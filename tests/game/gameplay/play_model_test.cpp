// The controller's one board model: the rules' board the hints get (the level's size and barriers
// as its file gave them, 8 and none for the fallback pieces), and pieces that share an id staying
// apart in the model, in slides, merges and undo.
#include <gtest/gtest.h>

#include "play_harness.h"
#include "puzzle/board.h"

namespace obb::test {
namespace {

TEST(PlayModel, TheRulesBoardHasTheLevelsSizeAndBarriersAndTheFallbackHasNone) {
  const int n = 6;
  const std::string level = level_json(n, movable(n, 2, {{0, 0}}) + "," + barrier(n, {{3, 3}}) +
                                              "," + movable(n, 0, {{5, 4}, {4, 4}}));
  PlayHarness play({level}, "");
  puzzle::Board board = play.gm->current_board();
  EXPECT_EQ(board.size, 6);
  EXPECT_EQ(board.barriers, cells({{3, 3}}));
  EXPECT_EQ(board.pieces, (std::vector<puzzle::Piece>{{2, {{0, 0}}}, {0, {{4, 4}, {5, 4}}}}))
      << "cells sorted, in list order";

  // The file is gone and unreadable from now on: what the level was built from stays.
  play.roots.write_data(play.gm->current_level_path(), "{");
  EXPECT_EQ(play.gm->current_board().barriers, cells({{3, 3}}));

  play.gm->load_current_level();
  board = play.gm->current_board();
  EXPECT_EQ(play.grid->grid_size, 6) << "the board keeps its size";
  EXPECT_EQ(board.size, 8);
  EXPECT_TRUE(board.barriers.empty()) << "the fallback's barriers belong to no level";
  EXPECT_EQ(board.pieces.size(), 4u);
}

TEST(PlayModel, PiecesSharingAnIdStayApart) {
  const int n = 8;
  // Two pieces without an id: the second still blocks the first, and they merge; rules that told
  // pieces apart by id would let the first pass through the second.
  PlayHarness play;
  ASSERT_TRUE(play.load("twins.json", level_json(n, R"({"tiles": [[0, 7]]}, {"tiles": [[5, 7]]},)" +
                                                        movable(n, 4, {{7, 7}}))));
  ASSERT_EQ(play.movables().size(), 3u);
  Polyomino* first = play.movables()[0];
  Polyomino* second = play.movables()[1];
  EXPECT_EQ(first->poly_id, -1);
  EXPECT_EQ(second->poly_id, -1);

  play.tap(play.center({0, 0}));
  play.key("Right");
  ASSERT_TRUE(play.settle());
  // The first stops beside the second, they merge; the other piece stays where it was.
  ASSERT_EQ(play.movables().size(), 2u);
  EXPECT_EQ(play.movables()[0]->tiles, cells({{7, 7}}));
  EXPECT_EQ(sorted(play.movables()[1]->tiles), (cells({{4, 0}, {5, 0}})));
  EXPECT_EQ(play.movables()[1]->poly_id, -1);

  play.gm->undo_last_move();
  play.frames(1);
  const std::vector<Polyomino*> back = play.movables();
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0]->tiles, cells({{7, 7}})) << "the pieces made again come after it";
  EXPECT_EQ(back[1]->tiles, cells({{0, 0}}));
  EXPECT_EQ(back[2]->tiles, cells({{5, 0}}));
  const puzzle::Board& model = play.gm->live_board().board();
  ASSERT_EQ(model.pieces.size(), 3u);
  for (std::size_t i = 0; i < back.size(); ++i)
    EXPECT_EQ(model.pieces[i].cells, back[i]->tiles);
}

}  // namespace
}  // namespace obb::test
