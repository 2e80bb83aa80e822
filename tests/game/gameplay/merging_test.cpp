// Merging and the win: which pairs merge, in which order and when, what the merged piece is, and
// the moments of the completion timeline on the virtual clock.
#include <gtest/gtest.h>

#include "play_harness.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"

namespace obb::test {
namespace {

// Nodes already queued for deletion are left out, because they can still stand in the child list
// although their life is over. A burst therefore counts by its living squares only.
int confetti_count(const GameManager& gm) {
  int n = 0;
  for (Node* child : gm.children())
    n += child->name() == "Confetti" && !child->is_queued_for_deletion() ? 1 : 0;
  return n;
}

// Slides the piece with this id by the direction key and waits until everything is at rest.
void key_move(PlayHarness& play, int id, const char* key) {
  // The piece is looked up by id, then tapped on its first cell to select it, since the direction
  // key acts on the selection. A failed ASSERT here leaves only this helper, so the calling test
  // goes on to its own checks.
  Polyomino* p = play.piece(id);
  ASSERT_NE(p, nullptr) << id;
  play.tap(play.center(p->tiles.front()));
  play.key(key);
  ASSERT_TRUE(play.settle());
}

TEST(GameplayMerging, CornerContactDoesNotMergeEdgeContactDoes) {
  PlayHarness play;
  const int n = 6;
  ASSERT_TRUE(play.load(
      "corner.json", level_json(n, movable(n, 0, {{0, 0}}) + "," + movable(n, 1, {{1, 2}}) + "," +
                                       barrier(n, {{0, 2}}))));
  key_move(play, 0, "Down");  // stops on (0, 1): only a corner meets (1, 2)
  EXPECT_EQ(play.piece(0)->tiles, cells({{0, 1}}));
  EXPECT_EQ(play.movables().size(), 2u);
  key_move(play, 1, "Left");  // (1, 2) -> (0, 2)? no, a barrier: blocked; a bump merges nothing
  EXPECT_EQ(play.movables().size(), 2u);
  key_move(play, 1, "Up");  // (1, 2) -> (1, 0): edge to edge with nothing, corner with (0, 1)
  EXPECT_EQ(play.piece(1)->tiles, cells({{1, 0}}));
  EXPECT_EQ(play.movables().size(), 2u);
  // Piece 0 returns to the corner, and its right edge now meets piece 1 on (1, 0). This slide ends
  // in a merge where the three moves before it ended in none, so edge contact makes the
  // difference.
  key_move(play, 0, "Up");  // (0, 1) -> (0, 0), beside (1, 0)
  ASSERT_EQ(play.movables().size(), 1u);
  EXPECT_EQ(sorted(play.movables()[0]->tiles), (cells({{0, 0}, {1, 0}})));
}

TEST(GameplayMerging, ThreePiecesMergeInListOrderOnePairAfterAnother) {
  // The sound log has to be asked for here: without it sound_log() casts another node and yields
  // null. The counts of "merge" below depend on it.
  PlayHarness play(true);
  const int n = 8;
  // Piece 7 slides in between 2 (above) and 5 (below). In list order (5, 2, 7) the first touching
  // pair is (5, 7); the merged piece goes to the end of the list and meets 2 at the next search.
  ASSERT_TRUE(play.load(
      "chain.json",
      level_json(n, movable(n, 5, {{4, 4}}, "[255, 0, 0]") + "," +
                        movable(n, 2, {{4, 2}}, "[0, 255, 0]") + "," +
                        movable(n, 7, {{0, 3}}, "[0, 0, 255]") + "," + barrier(n, {{5, 3}}))));
  play.tap(play.center({0, 3}));
  play.key("Right");
  // Stepping one frame at a time makes `first` the time of the very frame on which the merge is
  // seen to begin. The 0.8 s measured further down starts from it.
  while (!play.piece(7)->is_merging)
    play.frames(1);
  const double first = play.now();
  EXPECT_TRUE(play.piece(5)->is_merging);
  EXPECT_FALSE(play.piece(2)->is_merging);
  EXPECT_EQ(play.sound_log()->count("merge"), 1);

  // 0.2 s is 12 frames, enough for 5 and 7 to be replaced by their merged piece but not for the
  // next search. Two movable pieces are left: 2, and the new one at the back of the list.
  play.wait(0.2);
  ASSERT_EQ(play.movables().size(), 2u);
  Polyomino* merged = play.gm->polyominoes.back().get();
  // The id is the smaller of 5 and 7, and the red comes from piece 5 as well. Piece 7 was the
  // selected one, so the selection checked below must have been handed over.
  EXPECT_EQ(merged->poly_id, 5);
  EXPECT_EQ(merged->piece_color, Color(1, 0, 0, 1));
  EXPECT_EQ(sorted(merged->tiles), (cells({{4, 3}, {4, 4}})));
  EXPECT_TRUE(merged->is_merging);
  EXPECT_LE(merged->inset_distance, -3.0) << "starts as large as the grown pair";
  EXPECT_EQ(play.gm->selected_polyomino().get(), merged) << "the selection passes to the merge";
  EXPECT_TRUE(merged->is_selected);

  while (!play.piece(2)->is_merging)
    play.frames(1);
  // The second merge begins 0.8 s after the first. Time moves in whole frames of 1/60 s, so the
  // tolerance is one and a half frames, 0.025 s, which lets the start fall one frame early or
  // late.
  EXPECT_NEAR(play.now() - first, 0.8, 1.5 / 60.0);
  ASSERT_TRUE(play.settle());
  ASSERT_EQ(play.movables().size(), 1u);
  Polyomino* last = play.movables()[0];
  // The list now held 2 and then the merged 5, so the smaller id 2 wins and brings its green
  // along. The piece gathers the cells of all three, and being the last one it starts the
  // completion.
  EXPECT_EQ(last->poly_id, 2);
  EXPECT_EQ(last->piece_color, Color(0, 1, 0, 1));
  EXPECT_EQ(sorted(last->tiles), (cells({{4, 2}, {4, 3}, {4, 4}})));
  EXPECT_EQ(play.sound_log()->count("merge"), 2);
  EXPECT_TRUE(play.gm->is_level_completing);
}

// The colour follows the smaller id, wherever that piece stands in the list: 2+5 keeps the first
// piece's red, 5+2 takes the second's green. With 4+4 neither id is smaller, and the second
// piece's colour is used.
TEST(GameplayMerging, MergedIdIsTheSmallerAndEqualIdsTakeTheSecondColour) {
  struct Case {
    int first_id, second_id;
    int merged_id;
    Color color;
  } cases[] = {
      {2, 5, 2, {1, 0, 0, 1}},
      {5, 2, 2, {0, 1, 0, 1}},
      {4, 4, 4, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first_id) + "+" + std::to_string(c.second_id));
    PlayHarness play;
    const int n = 6;
    ASSERT_TRUE(
        play.load("ids.json", level_json(n, movable(n, c.first_id, {{0, 0}}, "[255,0,0]") + "," +
                                                movable(n, c.second_id, {{5, 0}}, "[0,255,0]"))));
    // The piece is picked by its cell and not by its id, because in the 4+4 case one id names
    // both. It slides from (0, 0) to (4, 0) and stops against the piece on (5, 0).
    play.tap(play.center({0, 0}));
    play.key("Right");
    ASSERT_TRUE(play.settle());
    ASSERT_EQ(play.movables().size(), 1u);
    EXPECT_EQ(play.movables()[0]->poly_id, c.merged_id);
    EXPECT_EQ(play.movables()[0]->piece_color, c.color);
  }
}

TEST(GameplayMerging, TouchingAtTheStartWaitsForASlideAndOnePieceIsNeverAWin) {
  PlayHarness play;
  const int n = 6;
  ASSERT_TRUE(play.load("alone.json", level_json(n, movable(n, 0, {{2, 2}}))));
  // The slide ends with a single piece on the board, which is also how a solved level looks. The
  // completion must come from a merge, so the flag has to stay down.
  key_move(play, 0, "Right");
  EXPECT_FALSE(play.gm->is_level_completing);

  ASSERT_TRUE(play.load("touching.json",
                        level_json(n, movable(n, 0, {{0, 0}}) + "," + movable(n, 1, {{1, 0}}))));
  // A full second, 60 frames, passes with the two pieces edge to edge. Loading a level starts no
  // merge search, so both must still be there.
  play.wait(1.0);
  EXPECT_EQ(play.movables().size(), 2u);
  // Piece 1 stands on the top row, so Up cannot move it. The bump adds nothing to the move
  // history, yet the two pieces become one and the level completes.
  key_move(play, 1, "Up");  // blocked: a bump, yet its end runs the merge search
  EXPECT_TRUE(play.gm->move_history.empty());
  ASSERT_EQ(play.movables().size(), 1u);
  EXPECT_TRUE(play.gm->is_level_completing);
}

// Unlike a merge after a slide, this call joins pieces that do not touch, here three scattered
// ones. The result has id 0 although the ids were 4, 2 and 9, and it takes the red of the first
// piece in the list.
TEST(GameplayMerging, MergingEverythingAtOnceMakesOnePieceWithIdZero) {
  PlayHarness play(true);
  const int n = 8;
  ASSERT_TRUE(play.load("all.json",
                        level_json(n, movable(n, 4, {{0, 0}}, "[255, 0, 0]") + "," +
                                          movable(n, 2, {{5, 5}}, "[0, 255, 0]") + "," +
                                          movable(n, 9, {{7, 0}}) + "," + barrier(n, {{3, 3}}))));
  // `done` is kept apart from `merged` so that a callback that never ran can be told from one that
  // was handed null. Both are set during the wait below, so they must outlive it.
  Polyomino* merged = nullptr;
  bool done = false;
  play.gm->merge_all_adjacent_pieces([&](Polyomino* p) {
    merged = p;
    done = true;
  });
  EXPECT_EQ(play.sound_log()->count("merge"), 1);
  play.wait(0.25);
  ASSERT_TRUE(done);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->poly_id, 0);
  EXPECT_EQ(merged->piece_color, Color(1, 0, 0, 1));
  // sorted() compares in row-major order, so (7, 0) on the top row comes before (5, 5).
  EXPECT_EQ(sorted(merged->tiles), (cells({{0, 0}, {7, 0}, {5, 5}})));
  ASSERT_TRUE(play.settle());
  EXPECT_EQ(play.movables().size(), 1u);
  EXPECT_FALSE(play.gm->is_level_completing) << "no win check follows";

  // With one piece left the call has nothing to join and only writes a console line. It is made
  // without a callback here.
  play.gm->merge_all_adjacent_pieces();
  EXPECT_TRUE(play.console.contains("Only one piece remaining, no merge needed"));
}

TEST(GameplayMerging, MergingPiecesCannotBeTouchedAndATouchOnThemDeselects) {
  PlayHarness play;
  const int n = 6;
  ASSERT_TRUE(play.load("busy.json",
                        level_json(n, movable(n, 0, {{0, 0}}) + "," + movable(n, 1, {{5, 0}}))));
  Polyomino* a = play.piece(0);
  play.tap(play.center({0, 0}));
  play.key("Right");
  while (!a->is_merging)
    play.frames(1);
  ASSERT_EQ(play.gm->selected_polyomino().get(), a);
  // Piece 0 has slid to (4, 0) and is merging there, so the press lands on a busy piece. It must
  // clear the selection and start no drag. The press runs a single frame, so `a` can still be read
  // afterwards.
  play.press(play.center({4, 0}));
  EXPECT_FALSE(play.gm->selected_polyomino().alive());
  EXPECT_FALSE(a->is_selected);
  EXPECT_FALSE(a->drag.is_dragging);
  play.release();
  ASSERT_TRUE(play.settle());
  ASSERT_EQ(play.movables().size(), 1u);
  EXPECT_FALSE(play.movables()[0]->is_selected) << "the pair no longer held the selection";
}

// A finger holds piece 0 in a drag while piece 1 slides up against it; the merge takes the dragged
// piece, and releasing the finger then (half a cell towards free space) must not carry it off.
TEST(GameplayMerging, APieceMergedWhileDraggedLetsGoOfTheFinger) {
  PlayHarness play;
  const int n = 8;
  ASSERT_TRUE(
      play.load("held.json", level_json(n, movable(n, 0, {{0, 3}}) + "," + movable(n, 1, {{7, 3}}) +
                                               "," + movable(n, 2, {{5, 7}}))));
  Polyomino* held = play.piece(0);
  // Piece 1 is sent off first, and the finger takes hold of piece 0 while it is still on its way
  // from (7, 3) to (1, 3). Piece 2 lies far off and keeps the merge from being the last one, so no
  // completion mixes in.
  play.tap(play.center({7, 3}));
  play.key("Left");
  const Vec2 at = play.center({0, 3});
  play.press(at);
  play.move(at + Vec2{0.0, 0.6 * play.grid->cell_size});
  ASSERT_TRUE(held->drag.is_dragging);
  while (!held->is_merging)
    play.frames(1);
  EXPECT_FALSE(held->drag.is_dragging) << "a merging piece is not dragged";
  // The finger moves on after the merge has taken the piece. Neither this motion nor the release
  // may pick the drag up again, so the piece must still hold (0, 3).
  play.move(at + Vec2{0.0, 0.7 * play.grid->cell_size});
  play.release();
  EXPECT_EQ(held->tiles, cells({{0, 3}})) << "the release moved no cell";
  ASSERT_TRUE(play.settle());
  ASSERT_EQ(play.movables().size(), 2u);
  EXPECT_EQ(sorted(play.movables().back()->tiles), (cells({{0, 3}, {1, 3}})));
  EXPECT_EQ(play.gm->move_history.size(), 1u) << "only the slide of piece 1 was a move";
}

// Two pieces that merge into the last one at t = 0 of the timeline.
void solve_two(PlayHarness& play) {
  const int n = 6;
  ASSERT_TRUE(play.load("two.json",
                        level_json(n, movable(n, 0, {{0, 0}}) + "," + movable(n, 1, {{5, 0}}))));
  play.tap(play.center({0, 0}));
  play.key("Right");
  // The loop stops on the first frame that shows the level completing, so the waits in the tests
  // count from there, exact to about a frame.
  while (!play.gm->is_level_completing)
    play.frames(1);
}

TEST(GameplayCompletion, TimelineMomentsOnTheVirtualClock) {
  PlayHarness play(true, true);
  test::HudLog& hud = *play.hud_log();
  int completed = 0;
  // The counter is connected before the level is solved, so that no emission can be missed.
  play.gm->services->level_manager->level_completed.connect([&] { ++completed; });
  solve_two(play);
  test::SoundLog& sounds = *play.sound_log();
  EXPECT_EQ(sounds.count("complete"), 1);
  EXPECT_EQ(sounds.count("burst"), 1);
  EXPECT_EQ(confetti_count(*play.gm), 60);
  Polyomino* final_piece = play.movables()[0];
  EXPECT_FALSE(final_piece->celebration.is_celebrating);

  // Each moment is checked shortly before and after it is due. Here 27 frames (0.45 s) must show
  // nothing recorded, and 6 more (0.55 s) must show the record, the second burst and the
  // celebration. Changing one wait shifts all the checks after it.
  play.wait(0.45);
  EXPECT_EQ(completed, 0);
  play.wait(0.1);  // 0.5 s passed
  EXPECT_EQ(sounds.count("burst"), 2);
  EXPECT_EQ(confetti_count(*play.gm), 120);
  EXPECT_EQ(completed, 1) << "the completion is recorded at 0.5 s";
  EXPECT_TRUE(final_piece->celebration.is_celebrating);
  EXPECT_TRUE(hud.called("solved_text"));
  EXPECT_TRUE(hud.called("label"));
  EXPECT_FALSE(hud.called("rating_row"));
  play.wait(0.5);
  EXPECT_EQ(sounds.count("burst"), 3);
  EXPECT_TRUE(play.gm->is_level_completing);
  play.wait(2.6);  // 3.65 s
  EXPECT_FALSE(hud.called("rating_row"));
  // The total is now 3.75 s, so the rating row has appeared between 3.65 s and 3.75 s.
  play.wait(0.1);
  EXPECT_TRUE(hud.called("rating_row"));
  EXPECT_EQ(hud.rating_level, play.gm->current_level_id());
  play.wait(0.65);  // 4.45 s
  EXPECT_TRUE(play.gm->is_level_completing);
  EXPECT_FALSE(hud.called("pulse"));
  play.wait(0.1);
  EXPECT_TRUE(hud.called("pulse"));
  EXPECT_FALSE(play.gm->is_level_completing) << "the sequence ends with the pulse at 4.5 s";
  play.wait(2.0);
  EXPECT_EQ(confetti_count(*play.gm), 0) << "every square frees itself";
}

TEST(GameplayCompletion, ColorFlickerBringsThePulseForwardAndTheRotationAdvances) {
  PlayHarness play;
  // The index must be set before the level is solved, as the completion picks its celebration from
  // it and then moves it on by one, here to 5.
  play.gm->services->save_manager->celebration_index = 4;  // COLOR_FLICKER, whole piece
  solve_two(play);
  // The flag is still up at 2.95 s and down at 3.05 s, so this celebration ends the sequence at
  // about 3 s and not at the usual 4.5 s.
  play.wait(2.95);
  EXPECT_TRUE(play.gm->is_level_completing);
  play.wait(0.1);
  EXPECT_FALSE(play.gm->is_level_completing);
  EXPECT_EQ(play.gm->services->save_manager->celebration_index, 5);
}

TEST(GameplayCompletion, UndoBeforeHalfASecondCancelsTheRecordAndLaterKeepsIt) {
  // The two times lie on either side of the record at 0.5 s: at 0.3 s nothing is recorded yet, at
  // 0.8 s the record has been made and undo does not take it back.
  for (double undo_at : {0.3, 0.8}) {
    SCOPED_TRACE(undo_at);
    PlayHarness play(true, true);
    int completed = 0;
    play.gm->services->level_manager->level_completed.connect([&] { ++completed; });
    solve_two(play);
    play.wait(undo_at);
    play.key("U");
    EXPECT_TRUE(play.hud_log()->called("stop_pulse"));
    EXPECT_FALSE(play.gm->is_level_completing);
    ASSERT_EQ(play.movables().size(), 2u);
    // Five more seconds run past the 4.5 s end of the timeline even from 0.3 s, so a step that
    // undo failed to cancel would show up in the checks below.
    play.wait(5.0);
    EXPECT_EQ(completed, undo_at < 0.5 ? 0 : 1);
    // The rotation advances together with the record: it stays 0 after the early undo and is 1
    // after the late one.
    EXPECT_EQ(play.gm->services->save_manager->celebration_index, undo_at < 0.5 ? 0 : 1);
    EXPECT_EQ(play.sound_log()->count("burst"), 3) << "the bursts run on regardless";
    EXPECT_FALSE(play.hud_log()->called("pulse"));
    EXPECT_EQ(play.hud_log()->called("rating_row"), undo_at > 0.5)
        << "a rating row already due stays";
    for (Polyomino* p : play.movables())
      EXPECT_FALSE(p->celebration.is_celebrating);
  }
}

}  // namespace
}  // namespace obb::test
