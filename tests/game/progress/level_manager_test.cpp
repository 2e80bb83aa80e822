/*
 * Checks how the level manager counts puzzle files, moves between levels and passes progress to a
 * save manager. The fixture writes numbered JSON files into a temporary data root, counts them,
 * loads a save and joins the two objects, then records emitted signals in members. Counting and
 * loading come before the join because the saved current level is clamped against the count at
 * that point. Other tests leave the join out to show what the manager does without a save, in feed
 * mode, or when it looks up solution files.
 */
#include "progress/level_manager.h"

#include <gtest/gtest.h>

#include "engine/console.h"
#include "progress_fixture.h"

namespace obb {
namespace {

class LevelManagerTest : public test::ProgressTest {
 protected:
  // Each file carries its own number as its difficulty, so a later difficulty of 3.0 shows that
  // level_3.json was the file read. The range is inclusive, and with last below first nothing is
  // written.
  void add_levels(int first, int last) {
    for (int n = first; n <= last; ++n) {
      roots.write_data("puzzles/level_" + std::to_string(n) + ".json",
                       R"({"difficulty": )" + std::to_string(n) + "}");
    }
  }
  // A level manager counted against the data root and wired to a loaded save.
  void start(int levels) {
    add_levels(1, levels);
    levels_.count_available_levels();
    save_.load_game();
    levels_.initialize_with_save_manager(&save_);
    // The signals are connected after the join, so the lists hold what the test triggers and
    // nothing from the setup.
    levels_.level_changed.connect([this](int n) { changed_.push_back(n); });
    levels_.level_unlocked.connect([this](int n) { unlocked_.push_back(n); });
    levels_.level_completed.connect([this] { ++completed_; });
  }

  // Declared before levels_, which is given its address, so the save is destroyed after the object
  // that points to it.
  SaveManager save_;
  LevelManager levels_;
  std::vector<int> changed_;
  std::vector<int> unlocked_;
  int completed_ = 0;
};

TEST_F(LevelManagerTest, CountsLevelsUpToTheFirstGap) {
  add_levels(1, 12);
  // Level 13 is missing, so level 14 exists on disk but is out of reach and must not raise the
  // count.
  add_levels(14, 14);
  console::Capture console;
  EXPECT_EQ(levels_.count_available_levels(), 12);
  EXPECT_EQ(levels_.get_max_level(), 12);
  EXPECT_EQ(console.lines(), std::vector<std::string>{"Found 12 levels"});
}

TEST_F(LevelManagerTest, CountsAtMostNinetyNineLevelsAndZeroWithoutFiles) {
  EXPECT_EQ(levels_.count_available_levels(), 0);
  // One file more than the limit: level 100 exists, yet the count stops at 99. Counting again on
  // the same object also shows that the earlier 0 is replaced.
  add_levels(1, 100);
  EXPECT_EQ(levels_.count_available_levels(), 99);
}

TEST_F(LevelManagerTest, CountsWhenItJoinsTheScene) {
  add_levels(1, 3);
  levels_.ready();
  EXPECT_EQ(levels_.get_max_level(), 3);
}

TEST_F(LevelManagerTest, TheSavedCurrentLevelIsClampedAtStart) {
  struct Case {
    int files;
    int saved;
    int current;
  };
  // A saved 7 with 5 files drops to 5, while 0 and -4 rise to 1, so a start with files never
  // resumes below level 1. With no files the upper bound wins, and a saved 1 becomes 0.
  const Case cases[] = {{5, 7, 5}, {5, 0, 1}, {5, -4, 1}, {5, 3, 3}, {0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.saved << " with " << c.files << " files");
    // Each case gets its own roots, because the last one needs zero files after four cases that
    // wrote five each.
    test::FileRoots own_roots;
    for (int n = 1; n <= c.files; ++n) {
      own_roots.write_data("puzzles/level_" + std::to_string(n) + ".json", "{}");
    }
    own_roots.write_user("game_save.json", R"({"current_level": )" + std::to_string(c.saved) + "}");
    SaveManager save;
    save.load_game();
    LevelManager levels;
    levels.count_available_levels();
    levels.initialize_with_save_manager(&save);
    EXPECT_EQ(levels.get_current_level(), c.current);
  }
}

TEST_F(LevelManagerTest, NavigationFollowsTheUnlockingRule) {
  start(3);
  EXPECT_FALSE(levels_.next_level());  // level 2 is still locked
  // From level 1 there is no stepping back to 0, although set_level(0) is accepted further down.
  EXPECT_FALSE(levels_.previous_level());
  EXPECT_FALSE(levels_.set_level(2));
  EXPECT_FALSE(levels_.set_level(4));
  EXPECT_FALSE(levels_.set_level(-1));
  // A refused move must stay silent, or listeners would reload a level that did not change.
  EXPECT_TRUE(changed_.empty());

  // Completing level 1 unlocks and announces level 2 but does not move there; the current level
  // changes with the next_level call below.
  levels_.complete_level();
  EXPECT_EQ(unlocked_, std::vector<int>{2});
  EXPECT_EQ(completed_, 1);
  EXPECT_TRUE(levels_.next_level());
  EXPECT_EQ(levels_.get_current_level(), 2);
  EXPECT_TRUE(levels_.previous_level());
  EXPECT_TRUE(levels_.set_level(2));
  EXPECT_TRUE(levels_.set_level(0));  // the tutorial is always open
  EXPECT_FALSE(levels_.previous_level());
  // One entry for each accepted move: next to 2, back to 1, set to 2, set to 0. The refused step
  // back from 0 adds nothing.
  EXPECT_EQ(changed_, (std::vector<int>{2, 1, 2, 0}));
  EXPECT_EQ(save_.get_current_level(), 0);  // every navigation is saved

  levels_.reset_level();
  EXPECT_EQ(changed_.back(), 0);
}

TEST_F(LevelManagerTest, CompletingTheLastLevelAnnouncesNoUnlock) {
  start(2);
  levels_.complete_level();
  ASSERT_TRUE(levels_.next_level());
  levels_.complete_level();
  EXPECT_EQ(unlocked_, std::vector<int>{2});
  // The save unlocks number 3 although only two files exist. The manager keeps that number out of
  // its signal and refuses to move there, so the highest unlocked level can exceed the highest
  // playable one.
  EXPECT_TRUE(save_.is_level_unlocked(3));
  EXPECT_FALSE(levels_.next_level());
  EXPECT_EQ(levels_.get_completed_levels(), (std::vector<int>{1, 2}));
  EXPECT_EQ(levels_.get_highest_unlocked_level(), 3);
}

TEST_F(LevelManagerTest, ProgressSurvivesARestart) {
  start(3);
  levels_.complete_level();
  levels_.next_level();
  // The second pair of objects shares nothing with the first except the file on disk, so this
  // passes only if completing and moving are written without an explicit save.
  SaveManager save;
  save.load_game();
  LevelManager levels;
  levels.count_available_levels();
  levels.initialize_with_save_manager(&save);
  EXPECT_EQ(levels.get_current_level(), 2);
  EXPECT_TRUE(levels.is_level_completed(1));
  EXPECT_TRUE(levels.is_level_unlocked(2));
  EXPECT_FALSE(levels.is_level_unlocked(3));
}

TEST_F(LevelManagerTest, FeedModePathsAndLeavingIt) {
  start(3);
  roots.write_user("levels/2024-03-01-easy.json", "{}");
  levels_.enter_feed_level("2024-03-01-easy", "Mar 1 Easy");
  EXPECT_EQ(changed_, std::vector<int>{1});  // the campaign number, unchanged
  EXPECT_TRUE(levels_.feed_mode);
  EXPECT_EQ(levels_.get_current_level_path(), "user://levels/2024-03-01-easy.json");
  // In feed mode the level number is ignored: 7 here, and 99 for the solution paths below, both
  // lead to the current feed level.
  EXPECT_EQ(levels_.get_level_json_path(7), "user://levels/2024-03-01-easy.json");
  EXPECT_EQ(levels_.get_feed_display_name(), "Mar 1 Easy");
  EXPECT_EQ(levels_.get_difficulty_for_level(3), 3.0);  // still the campaign file
  // A solution path is listed once its file exists, so the same query is empty before the write
  // and has one entry after it.
  EXPECT_TRUE(levels_.get_solution_json_paths(1).empty());
  roots.write_user("levels/2024-03-01-easy_solution.json", "{}");
  EXPECT_EQ(levels_.get_solution_json_paths(99),
            std::vector<std::string>{"user://levels/2024-03-01-easy_solution.json"});

  console::Capture console;
  levels_.complete_level();
  EXPECT_EQ(console.lines(), std::vector<std::string>{"Feed level 2024-03-01-easy completed!"});
  // The completion is filed under the feed id. Campaign level 1 stays incomplete and nothing is
  // unlocked, but level_completed is still emitted.
  EXPECT_TRUE(save_.is_feed_level_completed("2024-03-01-easy"));
  EXPECT_FALSE(save_.is_level_completed(1));
  EXPECT_TRUE(unlocked_.empty());
  EXPECT_EQ(completed_, 1);

  // Without a display name the id itself is shown.
  levels_.enter_feed_level("x");
  EXPECT_EQ(levels_.get_feed_display_name(), "x");
  EXPECT_FALSE(levels_.next_level());  // refused, but feed mode is left all the same
  EXPECT_FALSE(levels_.feed_mode);
  EXPECT_EQ(levels_.current_feed_id, "");
  EXPECT_EQ(levels_.get_current_level_path(), "puzzles/level_1.json");
}

TEST_F(LevelManagerTest, DifficultyOfAnUnreadableLevelIsOne) {
  start(2);
  EXPECT_EQ(levels_.get_difficulty_for_level(2), 2.0);
  console::Capture console;
  EXPECT_EQ(levels_.get_difficulty_for_level(9), 1.0);
}

TEST_F(LevelManagerTest, NewGameResetsProgressAndReturnsToLevelOne) {
  start(3);
  levels_.complete_level();
  levels_.next_level();
  levels_.enter_feed_level("feed-a");
  // Called from feed mode on campaign level 2, so the reset has to leave feed mode, go back to 1
  // and announce it; the last entry in changed_ was 2 until now.
  levels_.reset_all_progress();
  EXPECT_FALSE(levels_.feed_mode);
  EXPECT_EQ(levels_.get_current_level(), 1);
  EXPECT_EQ(changed_.back(), 1);
  EXPECT_EQ(levels_.get_unlocked_levels(), std::vector<int>{1});
  EXPECT_TRUE(levels_.get_completed_levels().empty());
}

TEST_F(LevelManagerTest, WithoutASaveManagerEveryLevelMayBeEntered) {
  add_levels(1, 3);
  levels_.count_available_levels();
  // With no save, moving is limited by the file count alone, while is_level_unlocked still reports
  // just level 1. Moving to level 2 therefore succeeds even though it does not count as unlocked.
  EXPECT_TRUE(levels_.next_level());
  EXPECT_TRUE(levels_.set_level(3));
  EXPECT_FALSE(levels_.next_level());
  EXPECT_TRUE(levels_.is_level_unlocked(1));
  EXPECT_FALSE(levels_.is_level_unlocked(2));
  EXPECT_FALSE(levels_.is_level_completed(1));
  EXPECT_EQ(levels_.get_unlocked_levels(), std::vector<int>{1});
  EXPECT_TRUE(levels_.get_completed_levels().empty());
  EXPECT_EQ(levels_.get_highest_unlocked_level(), 1);
  levels_.complete_level();      // nothing to record, still announced
  levels_.reset_all_progress();  // nothing happens
  EXPECT_EQ(levels_.get_current_level(), 3);
}

TEST_F(LevelManagerTest, SolutionPathsArePrefixMatchedAndSortedAsText) {
  // For level 1 the underscore after the number matters: level_10_solution.json must not match.
  // The .txt file and the puzzle file level_1.json are left out as well.
  for (const char* name :
       {"level_1_solution.json", "level_10_solution.json", "level_1_solution_2.json",
        "level_1_solution_b.json", "level_1_solution.txt", "level_1.json",
        "level_3_solution_2.json", "level_3_solution_10.json", "level_30_solution.json"}) {
    roots.write_data(std::string("puzzles/") + name, "{}");
  }
  // The primary file comes first through plain text order, because '.' sorts before '_' in ASCII.
  EXPECT_EQ(
      levels_.get_solution_json_paths(1),
      (std::vector<std::string>{"puzzles/level_1_solution.json", "puzzles/level_1_solution_2.json",
                                "puzzles/level_1_solution_b.json"}));
  // Alternates without a primary: text order, so _10 before _2.
  EXPECT_EQ(levels_.get_solution_json_paths(3),
            (std::vector<std::string>{"puzzles/level_3_solution_10.json",
                                      "puzzles/level_3_solution_2.json"}));
  EXPECT_TRUE(levels_.get_solution_json_paths(2).empty());
  // A directory that does not exist gives an empty list, just like a level without solutions.
  levels_.levels_directory = "nowhere/";
  EXPECT_TRUE(levels_.get_solution_json_paths(1).empty());
}

}  // namespace
}  // namespace obb
