// The play scene's level flow on real files: start-up takes the saved level, navigation rebuilds
// the board only when the level manager allows it, the keys reach it, ratings are stored under
// the level id.
#include <gtest/gtest.h>

#include <set>

#include "app/scenes.h"
#include "board/grid.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"
#include "progress_fixture.h"

namespace obb {
namespace {

// A test seeds files through roots, calls start() to build the real play scene, then drives it by
// keys or direct GameManager calls. The helpers below that use gm_ dereference it, so start() must
// come first.
class LevelFlowTest : public test::ProgressTest {
 protected:
  // Level n holds n + 1 single-cell pieces, far enough apart never to touch.
  static std::string level_text(int n) {
    std::string pieces;
    for (int i = 0; i <= n; ++i) {
      // Only the first piece goes without a leading comma. Columns step by two, so level_text(1)
      // puts its cells at (0, 0) and (2, 0) with a free column between.
      pieces += i ? R"(,{"poly_id": )" : R"({"poly_id": )";
      pieces += std::to_string(i);
      pieces += R"(, "tiles": [[)";
      pieces += std::to_string(2 * i);
      pieces += ", 0]]}";
    }
    return R"({"grid_size": 8, "polyominos": [)" + pieces + "]}";
  }

  // Files are written before the scene is made, because start-up reads them. An empty save_file
  // writes no save at all. The ASSERT macros need a void function, and a failed one leaves start()
  // only, not the calling test.
  void start(int levels, const std::string& save_file = "") {
    for (int n = 1; n <= levels; ++n)
      roots.write_data("puzzles/level_" + std::to_string(n) + ".json", level_text(n));
    if (!save_file.empty())
      roots.write_user("game_save.json", save_file);
    tree_.set_screen_size({720, 1280});
    tree_.change_scene([] { return make_play_scene(); });
    frames(2);
    gm_ = dynamic_cast<GameManager*>(tree_.current_scene());
    ASSERT_NE(gm_, nullptr);
    ASSERT_TRUE(gm_->services->level_manager.alive());
    ASSERT_TRUE(gm_->services->save_manager.alive());
  }
  // tick_ carries over between calls, so the tree's clock keeps moving forward by 1/60 s a frame
  // through the whole test.
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      tree_.frame_at(static_cast<double>(++tick_) / 60.0);
  }
  void key(const std::string& name) {
    tree_.push_input(KeyEvent{name, true});
    tree_.push_input(KeyEvent{name, false});
    frames(1);
  }
  // Ids stand for the piece objects themselves: a rebuild makes new pieces with new ids even when
  // the level stays the same, which a piece count would not reveal.
  std::set<ObjectId> piece_uids() const {
    std::set<ObjectId> uids;
    for (const Handle<Polyomino>& h : gm_->polyominoes) {
      if (h.alive())
        uids.insert(h.id());
    }
    return uids;
  }
  LevelManager& levels() const { return *gm_->services->level_manager.get(); }
  SaveManager& save() const { return *gm_->services->save_manager.get(); }

  SceneTree tree_;
  std::uint64_t tick_ = 0;
  GameManager* gm_ = nullptr;
};

TEST_F(LevelFlowTest, StartUpClampsTheSavedLevelAndWritesTheDefaultSettings) {
  // Only files 1 to 3 exist, so the saved 7 is brought down to 3. The unlocked list is not trimmed
  // with it and still holds 7 at the end.
  start(3, R"({"current_level": 7, "unlocked_levels": [1, 2, 3, 7]})");
  EXPECT_EQ(levels().get_current_level(), 3);
  EXPECT_EQ(gm_->polyominoes.size(), 4u);  // level 3's pieces, built directly
  EXPECT_EQ(gm_->level_label(), "3");
  EXPECT_EQ(gm_->current_level_id(), "level_3");
  EXPECT_TRUE(roots.user_has("settings.cfg"));
  EXPECT_EQ(save().get_unlocked_levels(), (std::vector<int>{1, 2, 3, 7}));
}

TEST_F(LevelFlowTest, SavedSettingsAreAppliedAndChangesWrittenAtOnce) {
  // Written before start(), which loads it. The sections have no blank line between them here, so
  // finding one below shows the file was written anew.
  roots.write_user("settings.cfg",
                   "[audio]\nsound_enabled=false\n[graphics]\ngradient_type=\"mesh\"\n");
  start(1);
  ASSERT_TRUE(gm_->services->grid.alive());
  EXPECT_EQ(gm_->services->grid->gradient_type, "mesh");
  // Applying the sound setting rewrote the file whole, with every key.
  EXPECT_NE(roots.read_user("settings.cfg").find("sound_enabled=false\n\n[graphics]"),
            std::string::npos);
  gm_->set_gradient_type("solid");
  EXPECT_EQ(gm_->services->grid->gradient_type, "solid");
  EXPECT_NE(roots.read_user("settings.cfg").find("gradient_type=\"solid\""), std::string::npos);
}

TEST_F(LevelFlowTest, NavigationRebuildsTheBoardOnlyWhenAllowed) {
  start(3, R"({"current_level": 1, "unlocked_levels": [1, 2]})");
  roots.write_user("levels/feed-a.json", level_text(5));
  struct Step {
    const char* what;
    std::function<void()> act;
    bool rebuilt;
    int level;
    const char* label;
    bool feed_mode;
  };
  // The steps share one scene and each starts where the last one ended, so their order matters:
  // the first N must reach level 2 before the second can be refused at locked 3.
  const Step steps[] = {
      {"N", [this] { key("N"); }, true, 2, "2", false},
      {"N towards locked 3", [this] { key("N"); }, false, 2, "2", false},
      {"P", [this] { key("P"); }, true, 1, "1", false},
      {"P on level 1", [this] { key("P"); }, false, 1, "1", false},
      {"R", [this] { key("R"); }, true, 1, "1", false},
      {"select locked 3", [this] { gm_->_on_level_selected_from_menu(3); }, false, 1, "1", false},
      {"feed puzzle", [this] { gm_->_on_feed_level_chosen("feed-a"); }, true, 1, "feed-a", true},
      {"N among feed puzzles without a calendar", [this] { key("N"); }, false, 1, "feed-a", true},
      {"select 2 leaves the feed", [this] { gm_->_on_level_selected_from_menu(2); }, true, 2, "2",
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // A rebuild empties the history while a refused step leaves it, so this entry is a second sign
    // beside the ids.
    gm_->move_history.push({});  // a move made on the level before
    const std::set<ObjectId> before = piece_uids();
    step.act();
    frames(1);
    EXPECT_EQ(piece_uids() != before, step.rebuilt);
    EXPECT_EQ(gm_->move_history.empty(), step.rebuilt);
    EXPECT_EQ(levels().get_current_level(), step.level);
    EXPECT_EQ(gm_->level_label(), step.label);
    EXPECT_EQ(levels().feed_mode, step.feed_mode);
  }
  EXPECT_EQ(gm_->polyominoes.size(), 3u);  // level 2
  EXPECT_EQ(save().get_current_level(), 2);
}

TEST_F(LevelFlowTest, NewGameFromAFeedPuzzleEndsOnLevelOneWithTheResetRecord) {
  start(3, R"({"current_level": 2, "completed_levels": [1], "unlocked_levels": [1, 2]})");
  roots.write_user("levels/feed-a.json", level_text(5));
  gm_->_on_feed_level_chosen("feed-a");
  gm_->dev_keys = true;
  console::Capture console;
  key("F1");
  EXPECT_TRUE(console.contains("New game started!"));
  EXPECT_FALSE(levels().feed_mode);
  EXPECT_EQ(levels().get_current_level(), 1);
  EXPECT_EQ(gm_->level_label(), "1");
  EXPECT_EQ(gm_->polyominoes.size(), 2u);
  // Reading the file instead of the manager shows that the reset reached the disk. The seeded save
  // had three keys, so six means a fuller record replaced it.
  Json written = *json::parse(roots.read_user("game_save.json"));
  EXPECT_EQ(written.size(), 6u);
  EXPECT_EQ(written["unlocked_levels"], Json::array({1}));
}

TEST_F(LevelFlowTest, RatingsAreStoredUnderTheLevelId) {
  start(4, R"({"current_level": 4, "unlocked_levels": [1, 2, 3, 4]})");
  gm_->submit_difficulty_rating(gm_->current_level_id(), 3);
  gm_->submit_difficulty_rating(gm_->current_level_id(), 0);  // not a rating
  roots.write_user("levels/2024-03-01-easy.json", level_text(1));
  gm_->_on_feed_level_chosen("2024-03-01-easy");
  gm_->submit_difficulty_rating(gm_->current_level_id(), 5);
  EXPECT_EQ(save().get_difficulty_rating("level_4"), 3);
  EXPECT_EQ(save().get_difficulty_rating("2024-03-01-easy"), 5);
  // One entry for each level id: the refused 0 adds none, and the feed puzzle is filed under its
  // file name without the extension.
  EXPECT_EQ(save().get_pending_ratings().size(), 2u);
}

TEST_F(LevelFlowTest, F2RepairsTheUnlockedListAndRebuildsTheLevel) {
  start(3, R"({"current_level": 1, "completed_levels": [1, 2], "unlocked_levels": [1]})");
  const std::set<ObjectId> before = piece_uids();
  gm_->dev_keys = true;
  key("F2");
  frames(1);
  // Level 2 is the highest completed, so the list runs from 1 to 2 + 1 = 3.
  EXPECT_EQ(save().get_unlocked_levels(), (std::vector<int>{1, 2, 3}));
  EXPECT_NE(piece_uids(), before);
  EXPECT_EQ(gm_->level_label(), "1");
}

TEST_F(LevelFlowTest, AnUnlockIsAnnouncedOnTheConsole) {
  start(2);
  console::Capture console;
  // With no save the game is on level 1, and a file for level 2 exists, so the unlock is
  // announced. The N below then shows that navigation honours it.
  levels().complete_level();
  EXPECT_TRUE(console.contains("New level unlocked: 2"));
  key("N");
  EXPECT_EQ(levels().get_current_level(), 2);
}

}  // namespace
}  // namespace obb
