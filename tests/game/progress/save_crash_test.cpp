// A save that is being written when the process dies (a crash, the system ending the app) must
// leave a whole record behind: the one before or the one being written, never a torn file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "engine/files.h"
#include "progress/save_manager.h"
#include "progress_fixture.h"

namespace obb {
namespace {

using SaveCrashTest = test::ProgressTest;

// Record number n: its current level names it, and its size varies so that a torn or
// half-truncated write could not pass for another record.
Json numbered_record(int n) {
  Json record = SaveManager::fresh_record();
  record["current_level"] = n;
  Json completed = Json::array();
  for (int level = 1; level <= n % 40; ++level)
    completed.push_back(level);
  record["completed_levels"] = completed;
  for (int i = 0; i < n % 7; ++i)
    record["difficulty_ratings"]["feed-" + std::to_string(i)] = 1 + i % 5;
  return record;
}

TEST_F(SaveCrashTest, AWriterKilledAtRandomMomentsAlwaysLeavesOneOfItsRecords) {
  constexpr int KILLS = 300;
  SaveManager save;
  save.save_data = numbered_record(0);
  ASSERT_TRUE(save.save_game());
  std::mt19937 random(20240229);
  std::uniform_int_distribution<int> delay_us(0, 1500);
  int before = 0;  // the record the file held before this writer started
  for (int kill = 0; kill < KILLS; ++kill) {
    const int first = (kill + 1) * 1000000;  // this writer's records: first, first + 1, ...
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int n = first;; ++n) {
        save.save_data = numbered_record(n);
        save.save_game();
      }
    }
    usleep(static_cast<useconds_t>(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    SCOPED_TRACE(testing::Message() << "after kill " << kill);
    std::optional<Json> left = json::parse_object(roots.read_user("game_save.json"));
    ASSERT_TRUE(left) << "the save does not parse";
    int n = json::get_int(*left, "current_level", -1);
    ASSERT_TRUE(n == before || n >= first) << "record " << n << " was never written";
    Json expected = numbered_record(n);
    expected["save_date"] = START_DATE;
    ASSERT_EQ(*left, expected);
    before = n;
  }
}

}  // namespace
}  // namespace obb
