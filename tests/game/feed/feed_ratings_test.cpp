// Posting the queue of ratings to the real feed server, one entry at a time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "feed_fixture.h"
#include "progress/save_manager.h"

namespace obb::test {
namespace {

using nlohmann::json;

class FeedRatingsTest : public FeedTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(serve());
    fm = start_client(server_url());
    save = tree.root()->add_child(std::make_unique<SaveManager>());
    save->load_game();
  }
  std::vector<std::string> queued_levels() const {
    std::vector<std::string> levels;
    for (const json& e : save->get_pending_ratings())
      levels.push_back(e.value("level", ""));
    return levels;
  }
  // The posts the server has logged. Its log line is written after the answer, by a thread of its
  // own, so a post the client has had answered can reach the log a moment later: this waits (up
  // to five seconds) for `expected` lines before it counts.
  std::size_t rating_posts(std::size_t expected) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (true) {
      const std::string log = server->output();
      std::size_t count = 0;
      for (std::size_t at = log.find("/rate"); at != std::string::npos;
           at = log.find("/rate", at + 1))
        ++count;
      if (count >= expected || std::chrono::steady_clock::now() > deadline)
        return count;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void flush_and_settle() {
    fm->flush_pending_ratings(*save);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(fm->is_flushing_ratings);
  }

  FeedManager* fm = nullptr;
  SaveManager* save = nullptr;
};

TEST_F(FeedRatingsTest, EveryQueuedRatingIsPostedInOrderAndLeavesTheQueue) {
  save->set_difficulty_rating("level_3", 2);
  save->set_difficulty_rating("2025-06-01-easy", 5);
  std::vector<std::string> delivered;
  fm->rating_delivered.connect([&](const std::string& level) { delivered.push_back(level); });
  flush_and_settle();
  EXPECT_EQ(delivered, (std::vector<std::string>{"level_3", "2025-06-01-easy"}));
  EXPECT_TRUE(queued_levels().empty());
  EXPECT_TRUE(json::parse(roots.read_user("game_save.json"))["pending_ratings"].empty())
      << "the delivered entries leave the save file too";
}

TEST_F(FeedRatingsTest, TheFailedSecondOfThreeLeavesTwoQueuedAndTheNextFlushStartsThere) {
  save->set_difficulty_rating("level_1", 3);
  // An entry the server refuses (400): its level is not of the feed id form.
  save->save_data["pending_ratings"].push_back(
      json{{"level", "bad level"}, {"rating", 4}, {"ts", 7}});
  save->set_difficulty_rating("level_2", 1);
  flush_and_settle();
  EXPECT_EQ(queued_levels(), (std::vector<std::string>{"bad level", "level_2"}));
  EXPECT_TRUE(
      console.contains("FeedManager: rating not delivered (result 0, HTTP 400); 2 left queued"));
  EXPECT_EQ(rating_posts(2), 2u);

  flush_and_settle();
  EXPECT_EQ(rating_posts(3), 3u) << "the next flush starts with the failed entry, not before it";
  EXPECT_EQ(queued_levels(), (std::vector<std::string>{"bad level", "level_2"}));
}

TEST_F(FeedRatingsTest, ARatingGivenDuringAFlushWaitsForTheNextOne) {
  save->set_difficulty_rating("level_1", 3);
  fm->flush_pending_ratings(*save);
  ASSERT_TRUE(fm->is_flushing_ratings);
  save->set_difficulty_rating("level_5", 4);
  fm->flush_pending_ratings(*save);  // ignored: a flush is under way
  ASSERT_TRUE(settle());
  EXPECT_EQ(queued_levels(), std::vector<std::string>{"level_5"});
  EXPECT_EQ(rating_posts(1), 1u);
  flush_and_settle();
  EXPECT_TRUE(queued_levels().empty());
  EXPECT_EQ(rating_posts(2), 2u);
}

TEST_F(FeedRatingsTest, AnUnreachableServerKeepsTheWholeQueue) {
  fm->base_url = dead_url();
  save->set_difficulty_rating("level_1", 3);
  save->set_difficulty_rating("level_2", 3);
  flush_and_settle();
  EXPECT_EQ(queued_levels(), (std::vector<std::string>{"level_1", "level_2"}));
  EXPECT_TRUE(console.contains("(result 2, HTTP 0); 2 left queued"));
}

}  // namespace
}  // namespace obb::test
