// The progression rules as values: queries over the lists, where navigation may go, and what
// entering and completing a level add, with the tutorial level 0, the last level, numbers outside
// the campaign and repeated entries.
#include "progress/campaign.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace obb {
namespace {

constexpr int MAX_INT = std::numeric_limits<int>::max();

TEST(Campaign, ListQueriesTakeTheListsAsTheyAre) {
  const Campaign repeated(5, 2, {3, 1, 3}, {2, 1, 2});
  EXPECT_TRUE(repeated.is_completed(3));
  EXPECT_FALSE(repeated.is_completed(2));
  EXPECT_TRUE(repeated.is_unlocked(2));
  EXPECT_FALSE(repeated.is_unlocked(3));
  EXPECT_EQ(repeated.highest_unlocked(), 2);  // the largest, not the last
  EXPECT_EQ(repeated.unlocked_levels(), (std::vector<int>{2, 1, 2}));

  const Campaign empty(5, 1, {}, {});
  EXPECT_FALSE(empty.is_unlocked(1));
  EXPECT_EQ(empty.highest_unlocked(), 1);

  // Listed levels beyond the campaign are still listed.
  EXPECT_TRUE(Campaign(3, 1, {}, {1, 7}).is_unlocked(7));
  EXPECT_EQ(Campaign(3, 1, {}, {1, 7}).highest_unlocked(), 7);
}

TEST(Campaign, PlayStartsOnTheCurrentLevelBroughtIntoTheCampaign) {
  struct Case {
    int count, current, start;
  };
  const Case cases[] = {
      {5, 3, 3},  {5, 5, 5}, {5, 7, 5},  // more saved than there are files
      {5, 0, 1},                         // closed during the tutorial
      {5, -4, 1}, {0, 1, 0},             // no campaign files: the tutorial
      {0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " levels, current " << c.current);
    EXPECT_EQ(Campaign(c.count, c.current, {}, {1}).starting_level(), c.start);
  }
}

TEST(Campaign, NavigationFollowsTheUnlockingRule) {
  const std::optional<int> refused;
  struct Case {
    const char* name;
    int level;
    bool may_enter;
    std::optional<int> next, previous;
  };
  // Five levels, 1, 2 and 4 unlocked.
  const Campaign recorded(5, 1, {1}, {1, 2, 4});
  const Case recorded_cases[] = {
      {"tutorial", 0, true, 1, refused},
      {"first", 1, true, 2, refused},
      {"next is locked", 2, true, refused, 1},
      {"locked, previous needs no unlock", 3, false, 4, 2},
      {"next is the locked last", 4, true, refused, 3},
      {"last", 5, false, refused, 4},
      {"past the last", 6, false, refused, 5},
      {"before the tutorial", -1, false, refused, refused},
      {"largest number", MAX_INT, false, refused, MAX_INT - 1},
  };
  for (const Case& c : recorded_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(recorded.may_enter(c.level), c.may_enter);
    EXPECT_EQ(recorded.next_level(c.level), c.next);
    EXPECT_EQ(recorded.previous_level(c.level), c.previous);
  }

  // Without a record every campaign level is open, though only 1 counts as unlocked.
  const Campaign open = Campaign::unrecorded(3);
  const Case open_cases[] = {
      {"tutorial", 0, true, 1, refused},
      {"second", 2, true, 3, 1},
      {"last", 3, true, refused, 2},
      {"past the last", 4, false, refused, 3},
      {"before the tutorial", -1, false, refused, refused},
  };
  for (const Case& c : open_cases) {
    SCOPED_TRACE(std::string("unrecorded: ") + c.name);
    EXPECT_EQ(open.may_enter(c.level), c.may_enter);
    EXPECT_EQ(open.next_level(c.level), c.next);
    EXPECT_EQ(open.previous_level(c.level), c.previous);
  }
  EXPECT_EQ(open.unlocked_levels(), std::vector<int>{1});
  EXPECT_TRUE(open.completed_levels().empty());
  EXPECT_FALSE(open.is_unlocked(2));
  EXPECT_EQ(open.highest_unlocked(), 1);
  EXPECT_EQ(Campaign::unrecorded(0).next_level(0), refused);
}

// The screens' own questions: the HUD's next button opens on a completed level that has a level
// after it, whatever is unlocked; the main menu offers the level select once a second level is
// unlocked, repeats counted as they are.
TEST(Campaign, ScreensAskWhereTheyLeadOn) {
  struct Case {
    const char* name;
    int level;
    bool next_open;
  };
  // Four levels, 1 and 4 completed, only 1 unlocked.
  const Campaign campaign(4, 1, {1, 4}, {1});
  const Case cases[] = {
      {"completed, next exists though locked", 1, true},
      {"not completed", 2, false},
      {"completed last", 4, false},
      {"tutorial, never completed", 0, false},
      {"largest number", MAX_INT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(campaign.next_shown_open(c.level), c.next_open);
  }
  EXPECT_FALSE(Campaign::unrecorded(3).next_shown_open(1));

  EXPECT_FALSE(Campaign(4, 1, {}, {1}).offers_level_select());
  EXPECT_FALSE(Campaign(4, 1, {}, {}).offers_level_select());
  EXPECT_TRUE(Campaign(4, 1, {}, {1, 2}).offers_level_select());
  EXPECT_TRUE(Campaign(4, 1, {}, {1, 1}).offers_level_select());
}

TEST(Campaign, EnteringALevelMakesItCurrentAndUnlocksIt) {
  struct Case {
    std::vector<int> unlocked;
    int level;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{1, 3}, 2, {1, 2, 3}}, {{1, 3}, 3, {1, 3}}, {{1, 3}, 9, {1, 3, 9}},
      {{1, 3}, 0, {0, 1, 3}}, {{}, 4, {4}},        {{1, 2, 2}, 2, {1, 2, 2}},
      {{3, 1}, 1, {1, 3, 1}},  // an unordered list: before the first entry not below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "enter " << c.level);
    Campaign campaign(5, 1, {1}, c.unlocked);
    campaign.enter(c.level);
    EXPECT_EQ(campaign.current_level(), c.level);
    EXPECT_EQ(campaign.unlocked_levels(), c.after);
    EXPECT_EQ(campaign.completed_levels(), std::vector<int>{1});
  }
}

TEST(Campaign, CompletingALevelUnlocksTheNextAndTellsWhichExistingLevelThatIs) {
  const std::optional<int> none;
  struct Case {
    const char* name;
    std::vector<int> completed, unlocked;
    int level;
    std::vector<int> completed_after, unlocked_after;
    std::optional<int> unlocks;
  };
  const Case cases[] = {
      {"first", {}, {1}, 1, {1}, {1, 2}, 2},
      {"in between", {1, 4}, {1, 2, 5}, 3, {1, 3, 4}, {1, 2, 4, 5}, 4},
      {"again", {1}, {1, 2}, 1, {1}, {1, 2}, 2},
      {"last: listed, not announced", {}, {1}, 5, {5}, {1, 6}, none},
      {"tutorial", {}, {1}, 0, {0}, {1}, 1},
      {"beyond the campaign", {}, {1}, 8, {8}, {1, 9}, none},
      {"largest number unlocks nothing", {}, {1}, MAX_INT, {MAX_INT}, {1}, none},
      {"repeats are kept", {2, 2}, {1, 1, 3}, 2, {2, 2}, {1, 1, 3}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Campaign campaign(5, 1, c.completed, c.unlocked);
    EXPECT_EQ(campaign.complete(c.level), c.unlocks);
    EXPECT_EQ(campaign.unlocked_by(c.level), c.unlocks);
    EXPECT_EQ(campaign.completed_levels(), c.completed_after);
    EXPECT_EQ(campaign.unlocked_levels(), c.unlocked_after);
    EXPECT_EQ(campaign.current_level(), 1);
  }
  // What a completion unlocks is read from the lists: a next level that is not unlocked is not.
  EXPECT_EQ(Campaign(5, 1, {2}, {1, 2}).unlocked_by(2), none);
}

TEST(Campaign, RecordRepairsAndLoadsListOneAndTheCurrentLevel) {
  EXPECT_EQ(Campaign::always_unlocked(7), (std::vector<int>{1, 7}));
  EXPECT_EQ(Campaign::always_unlocked(0), (std::vector<int>{1, 0}));

  std::vector<int> up_to_100;
  for (int n = 1; n <= 100; ++n)
    up_to_100.push_back(n);
  struct Case {
    std::vector<int> completed, unlocked;
  };
  const Case cases[] = {
      {{}, {1}},
      {{1, 2, 2, 5}, {1, 2, 3, 4, 5, 6}},
      {{5, 1}, {1, 2, 3, 4, 5, 6}},  // the highest, wherever it stands
      {{-3}, {1}},
      {{0}, {1}},
      {{2000000000}, up_to_100},  // bounded by the largest campaign
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.completed));
    EXPECT_EQ(Campaign::repaired_unlocked(c.completed), c.unlocked);
  }
}

}  // namespace
}  // namespace obb
