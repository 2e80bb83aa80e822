/*
 * Exercises the save manager against real files: the progress record in game_save.json and the
 * settings in settings.cfg. A typical test changes something through one manager, then reads the
 * raw file or loads a second manager to prove that the change reached the disk. Loading merges,
 * cleans and sorts what it finds, and falls back to a fresh record when the file is absent or
 * unusable. The fixture's fixed clock makes the dates and rating times exact, and tests advance it
 * by hand where order in time matters.
 */
#include "progress/save_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>

#include "engine/console.h"
#include "engine/files.h"
#include "progress_fixture.h"

namespace obb {
namespace {

using SaveManagerTest = test::ProgressTest;

// Compared byte for byte, so key order, tab indentation and the 0.0 of the play time are all part
// of the expectation. The date is the fixture's start time, and was_game_loaded is absent because
// that key first appears on a later load.
constexpr const char* FRESH_SAVE_FILE =
    "{\n"
    "\t\"completed_feed_levels\": [],\n"
    "\t\"completed_levels\": [],\n"
    "\t\"current_level\": 1,\n"
    "\t\"difficulty_ratings\": {},\n"
    "\t\"game_version\": \"1.0\",\n"
    "\t\"pending_ratings\": [],\n"
    "\t\"save_date\": \"2024-02-29T23:59:59\",\n"
    "\t\"total_play_time\": 0.0,\n"
    "\t\"unlocked_levels\": [\n"
    "\t\t1\n"
    "\t]\n"
    "}";

// Also an exact match: the order of sections and keys, the blank line between sections and the
// quotes around strings all count.
constexpr const char* DEFAULT_SETTINGS_FILE =
    "[audio]\n"
    "sound_enabled=true\n"
    "\n"
    "[graphics]\n"
    "gradient_type=\"background\"\n"
    "\n"
    "[game]\n"
    "first_time_playing=true\n"
    "celebration_index=0\n"
    "device_id=\"\"\n"
    "last_pause_unix=0\n";

TEST_F(SaveManagerTest, FirstStartWritesTheFreshRecordAndTheDefaultSettings) {
  SaveManager save;
  int created = 0, loaded = 0;
  save.save_created.connect([&] { ++created; });
  save.save_loaded.connect([&] { ++loaded; });
  console::Capture console;
  // False means that no existing record was loaded. The fresh one is written at once and announced
  // by save_created, not by save_loaded.
  EXPECT_FALSE(save.load_game());
  save.load_settings();
  EXPECT_EQ(roots.read_user("game_save.json"), FRESH_SAVE_FILE);
  EXPECT_EQ(roots.read_user("settings.cfg"), DEFAULT_SETTINGS_FILE);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(console.lines(),
            (std::vector<std::string>{"No save file found, creating new save data",
                                      "No settings file found or error loading, using defaults",
                                      "Settings saved successfully"}));
  EXPECT_TRUE(save.is_sound_enabled());
  EXPECT_EQ(save.get_gradient_type(), "background");
  EXPECT_EQ(save.get_current_level(), 1);
}

TEST_F(SaveManagerTest, NextLoadAddsWasGameLoadedAndAnnouncesTheLoad) {
  // A temporary manager writes the first file and is gone before the second one reads it.
  SaveManager(/*first run*/).load_game();
  SaveManager save;
  int loaded = 0;
  save.save_loaded.connect([&] { ++loaded; });
  EXPECT_TRUE(save.load_game());
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(save.save_data["was_game_loaded"], false);
  ASSERT_TRUE(save.save_game());
  EXPECT_NE(roots.read_user("game_save.json").find("\"was_game_loaded\": false"),
            std::string::npos);
}

TEST_F(SaveManagerTest, LoadedRecordsAreMergedAndCleaned) {
  struct Case {
    const char* file;
    std::vector<int> unlocked;
    std::vector<int> completed;
    int current;
  };
  // Numbers are truncated, duplicates merged, other types dropped and the result sorted: [3, 1,
  // 3.7, "x", null] becomes {1, 3}. Level 1 and the current level are added to the unlocked list,
  // so [2, 2.0, 3] with current level 5 gives {1, 2, 3, 5}. Completed levels add nothing to it: in
  // the second case 3 is completed but stays out of the unlocked list.
  const Case cases[] = {
      {R"({"unlocked_levels": [2, 2.0, 3], "current_level": 5})", {1, 2, 3, 5}, {}, 5},
      {R"({"completed_levels": [3, 1, 3.7, "x", null], "unlocked_levels": [4, 1]})",
       {1, 4},
       {1, 3},
       1},
      {R"({"current_level": 2.9, "unlocked_levels": [1]})", {1, 2}, {}, 2},
      // Values of the wrong type keep what the record had.
      {R"({"unlocked_levels": "all", "completed_levels": {"1": true}, "current_level": "4"})",
       {1},
       {},
       1},
      // Closed during the tutorial.
      {R"({"current_level": 0})", {0, 1}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    roots.write_user("game_save.json", c.file);
    SaveManager save;
    ASSERT_TRUE(save.load_game());
    EXPECT_EQ(save.get_unlocked_levels(), c.unlocked);
    EXPECT_EQ(save.get_completed_levels(), c.completed);
    EXPECT_EQ(save.get_current_level(), c.current);
  }
}

TEST_F(SaveManagerTest, UnknownKeysAreDroppedAndMissingKeysTakeTheirFreshValue) {
  roots.write_user("game_save.json",
                   R"({"current_level": 3, "unlocked_levels": [1, 2, 3], "cheat_mode": true,
                       "difficulty_ratings": {"level_2": 4.0}})");
  SaveManager save;
  ASSERT_TRUE(save.load_game());
  EXPECT_EQ(save.get_pending_ratings(), Json::array());
  // The rating is stored as 4.0 and must come back as the integer 4.
  EXPECT_EQ(save.get_difficulty_rating("level_2"), 4);
  // The level is already 3, but setting it writes the file anyway. That brings the merged record
  // to disk, with a save_date the input never had.
  save.set_current_level(3);
  Json written = *json::parse(roots.read_user("game_save.json"));
  EXPECT_FALSE(written.contains("cheat_mode"));
  EXPECT_EQ(written["pending_ratings"], Json::array());
  EXPECT_EQ(written["save_date"], START_DATE);
}

TEST_F(SaveManagerTest, CompletingAndEnteringLevelsKeepsTheListsAscending) {
  SaveManager save;
  save.load_game();
  save.complete_level(1);
  // Entering a level unlocks that level, and completing one unlocks the next. Completing 1 adds 2,
  // entering 5 adds 5 and completing 3 adds 4, which gives {1, 2, 4, 5}. Level 3 ends up completed
  // without being unlocked.
  save.set_current_level(5);
  save.complete_level(3);
  // Completing a level again must not add a second entry.
  save.complete_level(1);
  EXPECT_EQ(save.get_completed_levels(), (std::vector<int>{1, 3}));
  EXPECT_EQ(save.get_unlocked_levels(), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_TRUE(save.is_level_completed(3));
  EXPECT_FALSE(save.is_level_completed(2));
  EXPECT_TRUE(save.is_level_unlocked(4));
  EXPECT_FALSE(save.is_level_unlocked(3));
  EXPECT_EQ(save.get_highest_unlocked_level(), 5);

  SaveManager again;  // everything was written at once
  ASSERT_TRUE(again.load_game());
  EXPECT_EQ(again.get_completed_levels(), (std::vector<int>{1, 3}));
  EXPECT_EQ(again.get_unlocked_levels(), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(again.get_current_level(), 5);
}

TEST_F(SaveManagerTest, CompletingTheLastNumberUnlocksNothingBeyondIt) {
  SaveManager save;
  save.load_game();
  // Adding one to the largest int would overflow, which is undefined behaviour for a signed type,
  // so the completion is recorded and no next level is unlocked.
  const int last = std::numeric_limits<int>::max();
  save.complete_level(last);
  EXPECT_EQ(save.get_completed_levels(), (std::vector<int>{last}));
  EXPECT_EQ(save.get_unlocked_levels(), (std::vector<int>{1}));
}

TEST_F(SaveManagerTest, FeedCompletionsAreRecordedOnce) {
  SaveManager save;
  save.load_game();
  save.complete_feed_level("2024-03-01-easy");
  save.complete_feed_level("2024-03-01-easy");
  save.complete_feed_level("2024-03-02-hard");
  EXPECT_TRUE(save.is_feed_level_completed("2024-03-01-easy"));
  EXPECT_FALSE(save.is_feed_level_completed("other"));
  // Feed ids stand in the order they were completed, with the repeated one stored once.
  EXPECT_EQ(save.save_data["completed_feed_levels"],
            Json::array({"2024-03-01-easy", "2024-03-02-hard"}));
}

TEST_F(SaveManagerTest, RatingsQueueOneEntryPerLevelWithTheLatestRatingAndTime) {
  SaveManager save;
  save.load_game();
  save.set_difficulty_rating("level_1", 2);
  save.set_difficulty_rating("feed-a", 5);
  now += 60;
  // Rating level_1 again replaces its queued entry, and the new one goes to the end behind feed-a.
  // Its time is 1709251199 + 60 = 1709251259.
  save.set_difficulty_rating("level_1", 4);
  // Ratings outside 1 to 5 are ignored, and so is an empty level name below; neither may touch the
  // queue or the stored 4.
  for (int ignored : {0, 6, -1})
    save.set_difficulty_rating("level_1", ignored);
  save.set_difficulty_rating("", 3);
  EXPECT_EQ(save.get_difficulty_rating("level_1"), 4);
  // Zero stands for no rating, which is why it cannot be given as one.
  EXPECT_EQ(save.get_difficulty_rating("level_9"), 0);
  EXPECT_EQ(save.get_pending_ratings(),
            Json::parse(R"([{"level": "feed-a", "rating": 5, "ts": 1709251199},
                            {"level": "level_1", "rating": 4, "ts": 1709251259}])"));
  SaveManager again;
  again.load_game();
  EXPECT_EQ(again.get_pending_ratings(), save.get_pending_ratings());
}

TEST_F(SaveManagerTest, ADeliveredEntryIsRemovedOnlyWhenLevelAndTimeMatch) {
  struct Case {
    const char* entry;
    std::vector<std::string> left;  // levels still queued
  };
  // When an entry is confirmed, the queue holds feed-a at 1709251199 and level_1 at 1709251259.
  // Level and time must both match, so confirming the older level_1 rating leaves the newer one
  // queued to be sent. Times compare as numbers, so 1709251259.0 matches but the string
  // "1709251199" does not. The rating itself is not compared, and an entry without a level removes
  // nothing.
  const Case cases[] = {
      {R"({"level": "level_1", "ts": 1709251199})", {"feed-a", "level_1"}},  // older rating
      {R"({"level": "level_1", "ts": 1709251259})", {"feed-a"}},
      {R"({"level": "level_1", "ts": 1709251259.0, "rating": 1})", {"feed-a"}},
      {R"({"level": "feed-a", "ts": "1709251199"})", {"feed-a", "level_1"}},
      {R"({"level": "feed-a", "ts": 1709251199})", {"level_1"}},
      {R"({"ts": 1709251199})", {"feed-a", "level_1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The previous case moved the clock forward by a minute, so it is put back for the times in
    // the table to hold.
    now = START_TIME;
    // No load_game here: a newly constructed manager already has a record that can take ratings,
    // and it does not pick up the file left by the previous case.
    SaveManager save;
    save.set_difficulty_rating("level_1", 2);
    save.set_difficulty_rating("feed-a", 3);
    now += 60;
    save.set_difficulty_rating("level_1", 4);  // queued after the first was sent
    save.mark_rating_delivered(*json::parse(c.entry));
    std::vector<std::string> left;
    for (const Json& e : save.get_pending_ratings())
      left.push_back(e["level"]);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(json::parse(roots.read_user("game_save.json"))->at("pending_ratings"),
              save.get_pending_ratings());
  }
}

TEST_F(SaveManagerTest, NewGameLeavesJustTheSixKeysOfTheResetRecord) {
  SaveManager save;
  save.load_game();
  save.complete_level(1);
  save.complete_feed_level("feed-a");
  save.set_difficulty_rating("feed-a", 3);
  now += 5;
  save.reset_all_progress();
  // Five seconds after 23:59:59 on the leap day is 00:00:04 on March 1. The feed completions,
  // ratings and rating queue are gone as keys, not just emptied.
  EXPECT_EQ(roots.read_user("game_save.json"),
            "{\n\t\"completed_levels\": [],\n\t\"current_level\": 1,\n\t\"game_version\": "
            "\"1.0\",\n\t\"save_date\": \"2024-03-01T00:00:04\",\n\t\"total_play_time\": 0.0,\n"
            "\t\"unlocked_levels\": [\n\t\t1\n\t]\n}");
  // Readers treat the dropped keys as empty; writers create them again.
  EXPECT_FALSE(save.is_feed_level_completed("feed-a"));
  EXPECT_EQ(save.get_difficulty_rating("feed-a"), 0);
  EXPECT_EQ(save.get_pending_ratings(), Json::array());
  // Confirming a delivery while the queue key is missing must do no harm; the size of 1 below
  // comes from the rating set on the next line.
  save.mark_rating_delivered(Json{{"level", "feed-a"}, {"ts", 1}});
  save.set_difficulty_rating("feed-a", 2);
  save.complete_feed_level("feed-b");
  EXPECT_EQ(save.get_pending_ratings().size(), 1u);
  EXPECT_TRUE(save.is_feed_level_completed("feed-b"));
}

TEST_F(SaveManagerTest, FixCorruptedSaveRebuildsTheUnlockedList) {
  struct Case {
    const char* file;
    std::vector<int> unlocked;
  };
  // The list is rebuilt as 1 up to the highest completed level plus one, so [5, 1, 2, 2] gives 1
  // to 6 and current level 9 has no influence. With nothing completed just level 1 remains and the
  // stray 7 is dropped. The rebuilt list ends at 100, so a completed level of 2000000000 cannot
  // blow it up.
  const Case cases[] = {
      {R"({"completed_levels": [5, 1, 2, 2], "unlocked_levels": [1], "current_level": 9})",
       {1, 2, 3, 4, 5, 6}},
      {R"({"completed_levels": [], "unlocked_levels": [1, 7], "current_level": 7})", {1}},
      {R"({"completed_levels": [2000000000], "current_level": 1})",
       std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                        18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                        35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
                        52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
                        69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85,
                        86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SaveManager save;
    // The record is set directly, without load_game, so that the repair sees the raw lists before
    // any merging or sorting.
    save.save_data = *json::parse(c.file);
    save.fix_corrupted_save();
    EXPECT_EQ(save.get_unlocked_levels(), c.unlocked);
    EXPECT_EQ(json::parse(roots.read_user("game_save.json"))->at("unlocked_levels"),
              Json(c.unlocked));
  }
  // The current level is not forced into the list; the next load adds it back.
  SaveManager reloaded;
  roots.write_user("game_save.json",
                   R"({"completed_levels": [1], "unlocked_levels": [1], "current_level": 9})");
  // Loading adds current level 9 to the unlocked list, giving {1, 9}. The repair then works from
  // completed level 1 alone and leaves {1, 2}, while the current level stays 9.
  reloaded.load_game();
  reloaded.fix_corrupted_save();
  EXPECT_EQ(reloaded.get_unlocked_levels(), (std::vector<int>{1, 2}));
  EXPECT_EQ(reloaded.get_current_level(), 9);
  SaveManager later;
  later.load_game();
  EXPECT_EQ(later.get_unlocked_levels(), (std::vector<int>{1, 2, 9}));
}

TEST_F(SaveManagerTest, ARecordWithoutItsLevelListsIsNeverWritten) {
  SaveManager save;
  save.load_game();
  std::string before = roots.read_user("game_save.json");
  save.save_data.erase("unlocked_levels");
  console::Capture console;
  // The record is checked before the file is opened for writing, so a refused save leaves the
  // previous contents as they were.
  EXPECT_FALSE(save.save_game());
  EXPECT_EQ(console.lines(),
            std::vector<std::string>{"ERROR: Save data is corrupted! Missing required fields."});
  EXPECT_EQ(roots.read_user("game_save.json"), before);
}

TEST_F(SaveManagerTest, AnUnparseableSaveIsKeptOnceAsABackup) {
  roots.write_user("game_save.json", "{\"current_level\": 4, \"unlocked");
  SaveManager save;
  console::Capture console;
  EXPECT_FALSE(save.load_game());
  EXPECT_TRUE(console.contains("ERROR: Failed to parse save file JSON"));
  // The backup keeps the broken text exactly, while the fresh record takes over the original name
  // at once.
  EXPECT_EQ(roots.read_user("game_save.json.bak"), "{\"current_level\": 4, \"unlocked");
  EXPECT_EQ(roots.read_user("game_save.json"), FRESH_SAVE_FILE);
  EXPECT_EQ(save.get_current_level(), 1);

  // A second broken file does not replace the first backup.
  roots.write_user("game_save.json", "[1, 2]");  // valid JSON, but no record
  // An array at the top level counts as a failed parse too. The backup name is already taken, so
  // the older backup stays and this second broken file is simply replaced.
  SaveManager second;
  EXPECT_FALSE(second.load_game());
  EXPECT_EQ(roots.read_user("game_save.json.bak"), "{\"current_level\": 4, \"unlocked");
  EXPECT_EQ(roots.read_user("game_save.json"), FRESH_SAVE_FILE);
}

TEST_F(SaveManagerTest, ASaveNestedThousandsDeepIsKeptAsABackupAndTheGameStartsFresh) {
  // 200000 nested arrays could exhaust the stack of a parser that recurses once per level. The
  // load has to end in the ordinary parse error, with backup and fresh start, instead of a crash.
  const std::string deep = "{\"completed_levels\": " + std::string(200000, '[') +
                           std::string(200000, ']') + ", \"current_level\": 3}";
  roots.write_user("game_save.json", deep);
  SaveManager save;
  console::Capture console;
  EXPECT_FALSE(save.load_game());
  EXPECT_TRUE(console.contains("ERROR: Failed to parse save file JSON"));
  EXPECT_EQ(roots.read_user("game_save.json.bak"), deep);
  EXPECT_EQ(roots.read_user("game_save.json"), FRESH_SAVE_FILE);
  SaveManager next_start;
  EXPECT_TRUE(next_start.load_game());
  EXPECT_EQ(next_start.get_current_level(), 1);
}

TEST_F(SaveManagerTest, TemporaryFilesOfInterruptedWritesAreRemovedOnceAMinuteOld) {
  namespace fs = std::filesystem;
  // A leftover is recognised by one of the two file names, ".tmp" and exactly six characters. The
  // suffixes 12345 and 1234567 have five and seven, and other.json is a foreign name.
  const char* names[] = {"game_save.json.tmpa1B2c3", "settings.cfg.tmpZZZZZZ",
                         "game_save.json.tmpyoung1", "settings.cfg.tmpyoung2",
                         "game_save.json.tmp12345",  "game_save.json.tmp1234567",
                         "other.json.tmpabcdef"};
  for (const char* name : names)
    roots.write_user(name, "{");
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  // The five files made old include the three whose names do not fit, so those survive because of
  // their name and not their age. The two "young" files fit the pattern and survive because of
  // their age.
  for (const char* name :
       {"game_save.json.tmpa1B2c3", "settings.cfg.tmpZZZZZZ", "game_save.json.tmp12345",
        "game_save.json.tmp1234567", "other.json.tmpabcdef"}) {
    fs::last_write_time(roots.user_dir() / name, old);
  }
  SaveManager save;
  save.load_game();
  save.load_settings();
  EXPECT_FALSE(roots.user_has("game_save.json.tmpa1B2c3"));
  EXPECT_FALSE(roots.user_has("settings.cfg.tmpZZZZZZ"));
  // Younger files may be another instance's write; other names are not ours.
  for (const char* kept :
       {"game_save.json.tmpyoung1", "settings.cfg.tmpyoung2", "game_save.json.tmp12345",
        "game_save.json.tmp1234567", "other.json.tmpabcdef"}) {
    EXPECT_TRUE(roots.user_has(kept)) << kept;
  }
}

TEST_F(SaveManagerTest, ASaveThatCannotBeOpenedIsMovedAsideAndTheGameGoesOnFresh) {
  // A directory under the save's name exists but cannot be read as a file, which brings about the
  // failure without depending on file permissions.
  std::filesystem::create_directories(roots.user_dir() / "game_save.json");  // unreadable
  SaveManager save;
  console::Capture console;
  EXPECT_FALSE(save.load_game());
  EXPECT_TRUE(console.contains("ERROR: Failed to open save file for reading: "));
  // Moving aside is a rename, so it works on the directory as a whole. Unlike after a parse
  // failure, no fresh file is written yet.
  EXPECT_TRUE(std::filesystem::is_directory(roots.user_dir() / "game_save.json.bak"));
  EXPECT_EQ(save.get_unlocked_levels(), std::vector<int>{1});
  EXPECT_FALSE(roots.user_has("game_save.json"));  // written at the next change
  save.complete_level(1);
  EXPECT_TRUE(json::parse_object(roots.read_user("game_save.json")));
}

TEST_F(SaveManagerTest, FailedWritesAreReportedAndTheRecordInMemoryKeepsTheChange) {
  SaveManager save;
  save.load_game();
  save.load_settings();
  // With the user directory gone, neither file can be written, while the manager keeps running on
  // its record in memory.
  std::filesystem::remove_all(roots.user_dir());
  console::Capture console;
  save.complete_level(1);
  save.set_sound_enabled(false);
  EXPECT_TRUE(console.contains("ERROR: Failed to open save file for writing: " +
                               (roots.user_dir() / "game_save.json").string()));
  EXPECT_TRUE(console.contains("ERROR: Failed to save settings: 2"));
  // A failed write is not rolled back: the change stays in memory, and the next write that
  // succeeds carries it to disk.
  EXPECT_TRUE(save.is_level_completed(1));
  EXPECT_FALSE(save.is_sound_enabled());
  std::filesystem::create_directories(roots.user_dir());
  EXPECT_TRUE(save.save_game());  // the next successful write stores it
  SaveManager again;
  again.load_game();
  EXPECT_TRUE(again.is_level_completed(1));
}

TEST_F(SaveManagerTest, SettingsAreReadKeyByKeyWithDefaultsForMissingKeys) {
  // first_time_playing and last_pause_unix are left out on purpose; they must read as true and 0
  // without disturbing the keys that are present.
  roots.write_user("settings.cfg",
                   "[audio]\nsound_enabled=false\n[graphics]\ngradient_type=\"solid\"\n"
                   "[game]\ncelebration_index=7\ndevice_id=\"00ff00ff00ff00ff\"\n");
  SaveManager save;
  console::Capture console;
  save.load_settings();
  EXPECT_TRUE(console.lines().empty());  // nothing written back
  EXPECT_FALSE(save.is_sound_enabled());
  EXPECT_EQ(save.get_gradient_type(), "solid");
  EXPECT_TRUE(save.is_first_time_playing());
  EXPECT_EQ(save.celebration_index, 7);
  EXPECT_EQ(save.get_device_id(), "00ff00ff00ff00ff");
  EXPECT_EQ(save.last_pause_unix, 0);
  save.set_gradient_type("mesh");
  save.set_first_time_playing(false);
  // A setter writes the whole file again, so last_pause_unix now appears with its default although
  // the input lacked it.
  EXPECT_EQ(roots.read_user("settings.cfg"),
            "[audio]\nsound_enabled=false\n\n[graphics]\ngradient_type=\"mesh\"\n\n[game]\n"
            "first_time_playing=false\ncelebration_index=7\ndevice_id=\"00ff00ff00ff00ff\"\n"
            "last_pause_unix=0\n");
}

TEST_F(SaveManagerTest, CelebrationRotationIndexArithmetic) {
  struct Case {
    std::int64_t stored;
    int count;
    int returned;
    std::int64_t stored_after;
  };
  // The stored index is first wrapped into 0 to count - 1 and returned, then the one after it is
  // stored, wrapped again. So 20 with 15 entries returns 5 and stores 6, and 14 returns 14 and
  // stores 0. A stored -1 must give 14, where the plain % operator would give -1. A count of zero
  // or less returns 0 and leaves the index alone, which also avoids dividing by zero.
  const Case cases[] = {
      {0, 15, 0, 1}, {14, 15, 14, 0}, {20, 15, 5, 6}, {-1, 15, 14, 0}, {3, 0, 0, 3}, {3, -2, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " mod " << c.count);
    SaveManager save;
    save.celebration_index = c.stored;
    EXPECT_EQ(save.next_celebration_index(c.count), c.returned);
    EXPECT_EQ(save.celebration_index, c.stored_after);
    // The file is checked for positive counts, where the index moved and has to be on disk without
    // a separate save call.
    if (c.count > 0) {
      SaveManager reloaded;
      reloaded.load_settings();
      EXPECT_EQ(reloaded.celebration_index, c.stored_after);
    }
  }
}

TEST_F(SaveManagerTest, DeviceIdIsMadeOnceFromSixteenHexDigitsAndKept) {
  SaveManager save;
  save.load_settings();
  // The default settings hold an empty id, so this first request creates one. Later calls, and a
  // manager that reloads the settings, must return the same value.
  std::string id = save.get_device_id();
  ASSERT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(save.get_device_id(), id);
  SaveManager reloaded;
  reloaded.load_settings();
  EXPECT_EQ(reloaded.get_device_id(), id);
}

TEST_F(SaveManagerTest, SecondsSincePause) {
  SaveManager save;
  save.load_settings();
  // With no pause recorded yet the answer is a fixed large number, not the clock minus zero, which
  // would be 1709251199.
  EXPECT_EQ(save.seconds_since_pause(), 1073741824);
  save.note_app_paused();
  now += 90;
  EXPECT_EQ(save.seconds_since_pause(), 90);
  SaveManager reloaded;
  reloaded.load_settings();
  // The pause time was written when the app paused, before the clock advanced, so a restarted game
  // still measures the same 90 seconds.
  EXPECT_EQ(reloaded.last_pause_unix, START_TIME);
  EXPECT_EQ(reloaded.seconds_since_pause(), 90);
}

}  // namespace
}  // namespace obb
