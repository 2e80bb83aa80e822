// A level change in any frame of a merge or of the completion timeline: the old level's pieces
// linger until the end of that frame, so the waits that fire in it must see that their board is
// gone. After N, P, R or F1 at every frame offset after a merging and after a winning swipe, the
// board is exactly a fresh load of the level now in play, and the save records the solved level
// only when its completion step had run before the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play_harness.h"
#include "progress/level_loader.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"

namespace obb::test {
namespace {

const int N = 8;

struct Seen {
  std::string type;
  int id;
  std::vector<Cell> cells;
  Color color;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{" << s.type << " " << s.id << ":";
  for (const Cell& c : s.cells)
    *os << " (" << c.x << "," << c.y << ")";
  *os << "}";
}

std::vector<Seen> live_board(const PlayHarness& play) {
  std::vector<Seen> out;
  for (const Handle<Polyomino>& h : play.gm->polyominoes) {
    const Polyomino* p = h.get();
    if (p == nullptr || p->is_queued_for_deletion())
      continue;
    out.push_back({p->piece_type.text(), p->poly_id, sorted(p->tiles), p->piece_color});
  }
  return out;
}

std::vector<Seen> fresh_board(const std::string& path) {
  std::vector<Seen> out;
  const std::optional<puzzle::LevelFile> level = LevelLoader::load_level_from_json(path);
  if (!level)
    return out;
  for (const PieceRecord& r : LevelLoader::convert_level_to_polyominoes(*level))
    out.push_back({r.piece_type.text(), r.poly_id, sorted(r.tiles), r.color});
  return out;
}

// Levels 1 and 3 never merge on their own; level 2 is the one being played: its first piece slides
// one cell right onto the second (a short slide, so that the offsets reach the completion step).
// With a third piece the swipe merges; without it, the swipe wins.
std::vector<std::string> campaign(bool winning) {
  const std::string third = winning ? "" : ", " + movable(N, 4, {{3, 7}}, "[0, 255, 0]");
  return {
      level_json(N, movable(N, 0, {{0, 0}}) + ", " + movable(N, 1, {{5, 5}}, "[255, 0, 0]")),
      level_json(N, movable(N, 2, {{5, 0}}) + ", " + movable(N, 3, {{7, 0}}, "[255, 0, 0]") +
                        third + ", " + barrier(N, {{4, 4}})),
      level_json(N, movable(N, 7, {{1, 2}}) + ", " + movable(N, 8, {{6, 6}}, "[255, 255, 0]") +
                        ", " + barrier(N, {{3, 3}, {3, 4}})),
  };
}

constexpr const char* SAVE = R"({"current_level": 2, "unlocked_levels": [1, 2, 3],
  "completed_levels": [1]})";

struct KeyCase {
  const char* key;
  int entered;
};
constexpr KeyCase KEYS[] = {{"N", 3}, {"P", 1}, {"R", 2}, {"F1", 1}};

void press_key_at_every_offset(bool winning) {
  int recorded_runs = 0;
  for (const KeyCase& k : KEYS) {
    for (int offset = 0; offset <= 90; ++offset) {
      SCOPED_TRACE(std::string(winning ? "winning" : "merging") + " swipe, key " + k.key +
                   " after " + std::to_string(offset) + " frames");
      PlayHarness play(campaign(winning), SAVE);
      play.gm->dev_keys = true;  // F1, a new game at once
      SaveManager& save = *play.gm->services->save_manager.get();
      ASSERT_EQ(play.gm->services->level_manager->get_current_level(), 2);
      play.swipe_cell({5, 0}, {1, 0});
      play.frames(offset);
      const std::vector<int> before = save.get_completed_levels();
      const bool step_ran = std::find(before.begin(), before.end(), 2) != before.end();
      recorded_runs += step_ran ? 1 : 0;

      play.key(k.key);
      ASSERT_EQ(play.gm->services->level_manager->get_current_level(), k.entered);
      ASSERT_TRUE(play.settle());
      play.wait(5.0);  // past the last step of a completion timeline
      const std::string path = "puzzles/level_" + std::to_string(k.entered) + ".json";
      EXPECT_EQ(live_board(play), fresh_board(path));
      EXPECT_FALSE(play.gm->is_level_completing);

      std::vector<int> expected{1};
      if (step_ran)
        expected.push_back(2);
      if (std::string(k.key) == "F1")
        expected.clear();  // a new game forgets every completion
      EXPECT_EQ(save.get_completed_levels(), expected);
    }
  }
  // The offsets reach past the completion step of a win, and no merge alone records anything.
  if (winning)
    EXPECT_GT(recorded_runs, 0);
  else
    EXPECT_EQ(recorded_runs, 0);
}

TEST(LevelChangeDuringWaits, AfterAMergingSwipeTheNewBoardIsAFreshLoad) {
  press_key_at_every_offset(false);
}

TEST(LevelChangeDuringWaits, AfterAWinningSwipeOnlyTheSolvedLevelIsRecorded) {
  press_key_at_every_offset(true);
}

}  // namespace
}  // namespace obb::test
