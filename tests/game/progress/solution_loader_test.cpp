/*
 * Checks that solution files are found, parsed and turned into board moves. The loader asks the
 * level manager for candidate paths and reads the first one, or builds the campaign path itself
 * when it has no manager. Feed mode in the manager therefore decides which file the loader opens.
 * A load that fails must also clear the result of the one before, so several tests load twice with
 * the same loader.
 */
#include "progress/solution_loader.h"

#include <gtest/gtest.h>

#include "engine/console.h"
#include "progress_fixture.h"

namespace obb {
namespace {

using Moves = std::vector<puzzle::Move>;

class SolutionLoaderTest : public test::ProgressTest {
 protected:
  void SetUp() override {
    // An override replaces the base SetUp, so the clock and time zone are set up only if it is
    // called here.
    test::ProgressTest::SetUp();
    // One puzzle file is enough. Later tests load solutions for levels 2 to 6, which have no
    // puzzle file, so the lookup does not depend on the level count.
    roots.write_data("puzzles/level_1.json", "{}");
    levels_.count_available_levels();
    loader_.level_manager = &levels_;
  }
  // Declared before loader_, which keeps a pointer to it, so the manager is destroyed last.
  LevelManager levels_;
  SolutionLoader loader_;
};

TEST_F(SolutionLoaderTest, LoadsThePrimaryFileWithItsMovesInBoardDirections) {
  roots.write_data("puzzles/level_1_solution.json",
                   R"({"moves": [[1, [0, 1]], [2, [-1, 0]]], "solution_length": 2})");
  // Two decoys: an alternate that must lose to the primary file, and a file for level 10 that must
  // not be taken for level 1.
  roots.write_data("puzzles/level_1_solution_2.json", R"({"moves": []})");
  roots.write_data("puzzles/level_10_solution.json", R"({"moves": [[9, [1, 0]]]})");
  console::Capture console;
  ASSERT_TRUE(loader_.load_solution_for_level(1));
  EXPECT_EQ(console.lines(), std::vector<std::string>{"Loaded solution for level 1 with 2 moves"});
  EXPECT_TRUE(loader_.has_solution());
  // Stored directions count y upward; the board's y grows downward.
  EXPECT_EQ(loader_.get_solution_moves(), (Moves{{1, {0, -1}}, {2, {-1, 0}}}));
  EXPECT_EQ(loader_.get_solution_length(), 2);
  EXPECT_EQ(loader_.current_level_number, 1);
}

TEST_F(SolutionLoaderTest, AlternatesWithoutAPrimaryServeInSortedOrder) {
  // Written first but sorted second, so the moves below prove that name order decides and not the
  // order of creation.
  roots.write_data("puzzles/level_4_solution_b.json", R"({"moves": [[2, [1, 0]]]})");
  roots.write_data("puzzles/level_4_solution_a.json",
                   R"({"moves": [[1, [1, 0]]], "solution_length": 5})");
  ASSERT_TRUE(loader_.load_solution_for_level(4));
  EXPECT_EQ(loader_.get_solution_moves(), (Moves{{1, {1, 0}}}));
  EXPECT_EQ(loader_.get_solution_length(), 5);  // as stored, never recounted
}

TEST_F(SolutionLoaderTest, EmptyMovesAreASolutionAndMissingMovesAreNot) {
  roots.write_data("puzzles/level_2_solution.json", R"({"moves": []})");
  roots.write_data("puzzles/level_3_solution.json", R"({"solved": true, "solution_length": 4})");
  ASSERT_TRUE(loader_.load_solution_for_level(2));
  EXPECT_TRUE(loader_.has_solution());
  EXPECT_TRUE(loader_.get_solution_moves().empty());
  EXPECT_EQ(loader_.get_solution_length(), 0);
  console::Capture console;
  // A file without moves still loads and returns true, and the message repeats its stored length
  // of 4. The loader nevertheless reports no solution and a length of 0, so callers must check
  // has_solution and not just the result of loading.
  ASSERT_TRUE(loader_.load_solution_for_level(3));
  EXPECT_EQ(console.lines(), std::vector<std::string>{"Loaded solution for level 3 with 4 moves"});
  EXPECT_FALSE(loader_.has_solution());
  EXPECT_TRUE(loader_.get_solution_moves().empty());
  EXPECT_EQ(loader_.get_solution_length(), 0);
}

TEST_F(SolutionLoaderTest, AFailedLoadLeavesNoSolutionOfTheLevelBefore) {
  roots.write_data("puzzles/level_1_solution.json", R"({"moves": [[1, [1, 0]]]})");
  roots.write_data("puzzles/level_5_solution.json", R"({"moves": )");
  roots.write_data("puzzles/level_6_solution.json", R"([1])");
  struct Case {
    int level;
    const char* line;
  };
  // The three ways to fail are no file at all, truncated JSON, and valid JSON that is not an
  // object. The last two give the same message.
  const Case cases[] = {
      {2, "SolutionLoader: No solution files for level 2"},
      {5, "Failed to parse solution JSON: puzzles/level_5_solution.json"},
      {6, "Failed to parse solution JSON: puzzles/level_6_solution.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // A successful load comes before every failure, so that there are moves which the failed load
    // has to clear.
    ASSERT_TRUE(loader_.load_solution_for_level(1));
    console::Capture console;
    EXPECT_FALSE(loader_.load_solution_for_level(c.level));
    EXPECT_EQ(console.lines(), std::vector<std::string>{c.line});
    EXPECT_FALSE(loader_.has_solution());
    EXPECT_EQ(loader_.get_solution_length(), 0);
  }
}

TEST_F(SolutionLoaderTest, WithoutALevelManagerTheCampaignPrimaryPathIsRead) {
  SolutionLoader alone;
  roots.write_data("puzzles/level_7_solution.json", R"({"moves": [[1, [1, 0]]]})");
  // With no manager there is no search for alternates: the primary path is the one tried, and this
  // file goes unnoticed.
  roots.write_data("puzzles/level_8_solution_2.json", R"({"moves": [[1, [1, 0]]]})");
  EXPECT_TRUE(alone.load_solution_for_level(7));
  console::Capture console;
  EXPECT_FALSE(alone.load_solution_for_level(8));
  EXPECT_EQ(console.lines(), std::vector<std::string>{"SolutionLoader: Solution file not found: "
                                                      "puzzles/level_8_solution.json"});
}

TEST_F(SolutionLoaderTest, InFeedModeAnyNumberGivesTheFeedSolution) {
  roots.write_user("levels/feed-a_solution.json", R"({"moves": [[3, [0, -1]]]})");
  levels_.enter_feed_level("feed-a");
  // The number 42 plays no part in feed mode. The stored direction [0, -1] becomes {0, 1} because
  // y is flipped.
  ASSERT_TRUE(loader_.load_solution_for_level(42));
  EXPECT_EQ(loader_.get_solution_moves(), (Moves{{3, {0, 1}}}));
  // Nothing exists on disk for feed-b, so the moves of feed-a must be gone after the failed load.
  levels_.enter_feed_level("feed-b");  // its solution download failed
  EXPECT_FALSE(loader_.load_solution_for_level(1));
  EXPECT_FALSE(loader_.has_solution());
}

}  // namespace
}  // namespace obb
