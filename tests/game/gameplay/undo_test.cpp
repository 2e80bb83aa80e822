// Undo: one snapshot per slide that moves a piece, one undo per slide with every merge it caused,
// and undos that land while a slide or a merge is still animating.
#include <gtest/gtest.h>

#include "play_harness.h"
#include "progress/level_manager.h"

namespace obb::test {
namespace {

struct Seen {
  int id;
  std::vector<Cell> cells;
  Color color;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{id " << s.id << ":";
  for (const Cell& c : s.cells)
    *os << " (" << c.x << "," << c.y << ")";
  *os << "}";
}

// The movable pieces by id, cells sorted: what the board looks like, whatever the objects.
std::vector<Seen> board_of(const PlayHarness& play) {
  std::vector<Seen> out;
  for (Polyomino* p : play.movables()) {
    out.push_back({p->poly_id, sorted(p->tiles), p->piece_color});
  }
  std::sort(out.begin(), out.end(), [](const Seen& a, const Seen& b) { return a.id < b.id; });
  return out;
}

// Every piece at rest on its anchor, the anchor its first cell, nothing animating.
void expect_at_rest(const PlayHarness& play) {
  for (const Handle<Polyomino>& h : play.gm->polyominoes) {
    ASSERT_TRUE(h.alive());
    const Polyomino& p = *h.get();
    EXPECT_EQ(p.grid_pos, p.tiles.front());
    EXPECT_FALSE(p.is_sliding);
    EXPECT_FALSE(p.is_merging);
    if (p.is_movable()) {
      EXPECT_DOUBLE_EQ(p.inset_distance, p.base_inset_distance);
    }
    EXPECT_EQ(p.position(), play.grid->grid_offset + Vec2(p.grid_pos.x, p.grid_pos.y) * 80.0);
  }
}

void key_move(PlayHarness& play, Cell at, const char* key) {
  play.tap(play.center(at));
  play.key(key);
}

const int N = 8;
// 7 slides right into the gap between 2 and 5: two merges from one slide.
std::string chain_level() {
  return level_json(N, movable(N, 5, {{4, 4}}, "[255, 0, 0]") + "," +
                           movable(N, 2, {{4, 2}}, "[0, 255, 0]") + "," +
                           movable(N, 7, {{0, 3}}, "[0, 0, 255]") + "," + barrier(N, {{5, 3}}));
}

TEST(GameplayUndo, BlockedSlidesTakeNoSnapshotAndTheButtonsFollowTheHistory) {
  PlayHarness play(false, true);
  ASSERT_TRUE(play.load("wall.json", level_json(N, movable(N, 0, {{0, 0}}))));
  key_move(play, {0, 0}, "Left");
  ASSERT_TRUE(play.settle());
  EXPECT_TRUE(play.gm->move_history.empty());
  EXPECT_FALSE(play.hud_log()->undo_enabled);
  play.key("U");
  EXPECT_TRUE(play.console.contains("No moves to undo"));
  EXPECT_EQ(play.piece(0)->tiles, cells({{0, 0}}));

  key_move(play, {0, 0}, "Right");
  EXPECT_TRUE(play.hud_log()->undo_enabled) << "enabled as soon as the slide starts";
  EXPECT_TRUE(play.hud_log()->reset_enabled);
  ASSERT_TRUE(play.settle());
  play.key("U");
  EXPECT_FALSE(play.hud_log()->undo_enabled);
  EXPECT_FALSE(play.hud_log()->reset_enabled);
}

// The restored piece looks unselected, so the arrow keys must not move it either; a merged piece
// that held the selection is taken away by the undo.
TEST(GameplayUndo, UndoLeavesNoPieceSelected) {
  PlayHarness play;
  ASSERT_TRUE(play.load("two.json",
                        level_json(N, movable(N, 0, {{0, 0}}) + "," + movable(N, 1, {{7, 7}}))));
  for (const char* move : {"Right", "Down"}) {
    SCOPED_TRACE(move);
    key_move(play, {0, 0}, move);
    ASSERT_TRUE(play.settle());
    play.key("U");
    EXPECT_EQ(play.gm->selected_polyomino().get(), nullptr);
    for (Polyomino* p : play.movables())
      EXPECT_FALSE(p->is_selected);
    const std::vector<Seen> after_undo = board_of(play);
    play.key("Right");
    ASSERT_TRUE(play.settle());
    EXPECT_EQ(board_of(play), after_undo) << "no piece answers the arrow keys";
    EXPECT_TRUE(play.gm->move_history.empty());
  }
}

TEST(GameplayUndo, OneUndoTakesBackASlideWithBothItsMerges) {
  PlayHarness play;
  ASSERT_TRUE(play.load("chain.json", chain_level()));
  const std::vector<Seen> before = board_of(play);
  key_move(play, {0, 3}, "Right");
  ASSERT_TRUE(play.settle());
  ASSERT_EQ(play.movables().size(), 1u);
  EXPECT_EQ(play.gm->move_history.size(), 1u);
  play.key("Z", true);  // Ctrl+Z
  EXPECT_EQ(board_of(play), before);
  EXPECT_TRUE(play.gm->move_history.empty());
  play.frames(1);
  expect_at_rest(play);
  // The pieces made again carry their ids: a new merge keeps the smaller one, as before.
  key_move(play, {0, 3}, "Right");
  ASSERT_TRUE(play.settle());
  ASSERT_EQ(play.movables().size(), 1u);
  EXPECT_EQ(play.movables()[0]->poly_id, 2);
  play.key("Z");  // without Ctrl: nothing
  EXPECT_EQ(play.movables().size(), 1u);
}

TEST(GameplayUndo, SecondUndoMakesTheConsumedPiecesAgainFromTheOlderSnapshot) {
  PlayHarness play;
  ASSERT_TRUE(
      play.load("ab.json", level_json(N, movable(N, 3, {{0, 0}}) + "," + movable(N, 1, {{7, 2}}))));
  const std::vector<Seen> start = board_of(play);
  key_move(play, {0, 0}, "Down");  // (0, 7)
  ASSERT_TRUE(play.settle());
  const std::vector<Seen> after_first = board_of(play);
  key_move(play, {0, 7}, "Up");  // back to (0, 0): no merge
  ASSERT_TRUE(play.settle());
  key_move(play, {7, 2}, "Up");  // (7, 0)
  ASSERT_TRUE(play.settle());
  key_move(play, {0, 0}, "Right");  // (6, 0): merges with (7, 0)
  ASSERT_TRUE(play.settle());
  ASSERT_EQ(play.movables().size(), 1u);

  play.key("U");
  EXPECT_EQ(play.movables().size(), 2u);
  EXPECT_TRUE(play.console.contains("WARNING: Could not find polyomino with ID "));
  play.console.clear();
  play.key("U");
  EXPECT_TRUE(play.console.contains("WARNING: Could not find polyomino with ID "))
      << "the copies are new objects; the older snapshot names the originals";
  EXPECT_EQ(play.movables().size(), 2u);
  play.key("U");
  EXPECT_EQ(board_of(play), after_first);
  play.key("U");
  EXPECT_EQ(board_of(play), start);
  play.frames(1);
  expect_at_rest(play);
}

TEST(GameplayUndo, UndoDuringASlideLeavesTheSnapshotsBoardForGood) {
  PlayHarness play;
  ASSERT_TRUE(play.load("slide.json",
                        level_json(N, movable(N, 0, {{0, 0}}) + "," + movable(N, 1, {{7, 0}}))));
  const std::vector<Seen> before = board_of(play);
  key_move(play, {0, 0}, "Right");
  play.frames(2);
  ASSERT_TRUE(play.piece(0)->is_sliding);
  play.key("U");
  EXPECT_EQ(board_of(play), before);
  play.wait(2.0);  // the slide's end would have merged the two
  EXPECT_EQ(board_of(play), before);
  expect_at_rest(play);
  EXPECT_FALSE(play.gm->has_pending_merge_steps());
}

TEST(GameplayUndo, UndoDuringTheGrowPhaseKeepsThePairApart) {
  PlayHarness play(true);
  ASSERT_TRUE(play.load("grow.json",
                        level_json(N, movable(N, 0, {{0, 0}}) + "," + movable(N, 1, {{7, 0}}))));
  const std::vector<Seen> before = board_of(play);
  Polyomino* a = play.piece(0);
  Polyomino* b = play.piece(1);
  key_move(play, {0, 0}, "Right");
  while (!a->is_merging)
    play.frames(1);
  play.frames(3);
  ASSERT_TRUE(a->is_merging && b->is_merging);
  play.key("U");
  play.wait(2.0);
  EXPECT_EQ(board_of(play), before);
  EXPECT_EQ(play.piece(0), a) << "the same objects, not replaced by a merged piece";
  EXPECT_EQ(play.piece(1), b);
  EXPECT_EQ(play.sound_log()->count("merge"), 1);
  expect_at_rest(play);
}

TEST(GameplayUndo, RestoredTouchingPiecesWaitForTheNextSlide) {
  PlayHarness play;
  // 0 and 1 touch from the start; the first slide of 2 lets them merge.
  ASSERT_TRUE(play.load(
      "touch.json", level_json(N, movable(N, 0, {{0, 0}}) + "," + movable(N, 1, {{1, 0}}) + "," +
                                      movable(N, 2, {{5, 5}}))));
  key_move(play, {5, 5}, "Down");
  ASSERT_TRUE(play.settle());
  ASSERT_EQ(play.movables().size(), 2u);
  play.key("U");
  play.wait(2.0);
  EXPECT_EQ(play.movables().size(), 3u);
  key_move(play, {5, 5}, "Right");
  ASSERT_TRUE(play.settle());
  EXPECT_EQ(play.movables().size(), 2u);
}

// The developer keys T (the fallback set) and F2 (the save repaired, the level read again) build a
// new board; an undo after them must not make the old pieces again, least of all a barrier as a
// movable piece.
TEST(GameplayUndo, RebuildingKeysStartAFreshHistory) {
  for (const char* rebuild : {"T", "F2"}) {
    SCOPED_TRACE(rebuild);
    PlayHarness play;
    play.gm->dev_keys = true;
    const std::string path = play.gm->services->level_manager->get_current_level_path();
    ASSERT_TRUE(play.load(path.substr(path.find('/') + 1), chain_level()));
    key_move(play, {4, 2}, "Up");
    ASSERT_TRUE(play.settle());
    ASSERT_EQ(play.gm->move_history.size(), 1u);
    play.key(rebuild);
    play.frames(2);
    EXPECT_TRUE(play.gm->move_history.empty());
    const size_t pieces = play.gm->polyominoes.size();
    play.key("U");
    play.frames(2);
    EXPECT_TRUE(play.console.contains("No moves to undo"));
    EXPECT_EQ(play.gm->polyominoes.size(), pieces);
    for (const Handle<Polyomino>& h : play.gm->polyominoes)
      EXPECT_TRUE(!h->is_movable() || h->poly_id >= 0) << "no barrier came back as a movable";
  }
}

}  // namespace
}  // namespace obb::test
