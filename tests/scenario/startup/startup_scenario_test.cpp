// The app as a player meets it: the title on a first start, then level 1; a tap skipping the
// title; the relaunch window read from the settings file; the pause notice writing both files;
// Escape ending a run with exit 0. Golden images show the title mid-sequence and at its end.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "golden_image.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Drives the packaged game headless from small scripts and judges it by what a run leaves behind:
// the exit code, JSON dumps, screenshots, console output and the files in the user folder. A test
// passes absolute paths from path() into its script, starts the game with run(), and reads the
// dumps back by bare name once the run has ended. The temporary folder belongs to one test, so
// tests do not see each other's saves, while successive runs inside one test share a user folder
// and behave like restarts of the same installation.
const fs::path DATA_DIR = OBB_BUILD_DATA_DIR;

class StartupScenario : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so a build tree without these data
  // files reports skipped tests rather than failures.
  void SetUp() override {
    if (!fs::is_regular_file(DATA_DIR / "puzzles/splash_level.json") ||
        !fs::is_regular_file(DATA_DIR / "puzzles/level_1.json"))
      GTEST_SKIP() << "the build tree has no title level or campaign";
  }
  // Reuses the same script name and user folder at every call, so a second call in a test starts
  // from the settings and save the first one left. The scripts need no closing quit: the tests
  // expect exit code 0 from scripts that simply run out of lines.
  test::GameRun run(const std::string& script) {
    dir.write("script.txt", script);
    return test::run_headless_game(dir.path() / "script.txt", DATA_DIR, dir.path() / "user",
                                   dir.path() / "out.txt");
  }
  std::optional<json> dump(const std::string& name) const {
    return test::read_json(dir.path() / name);
  }
  std::string path(const std::string& name) const { return (dir.path() / name).string(); }
  // A settings file whose last move to the background was `seconds` ago.
  void paused_ago(long seconds) {
    // The stamp is computed from the wall clock at this moment, so call it just before run(). For
    // example, paused_ago(600) records a pause ten minutes before now.
    dir.write("user/settings.cfg",
              "[game]\nlast_pause_unix=" + std::to_string(std::time(nullptr) - seconds) + "\n");
  }

  test::TempDir dir;
};

size_t count_named(const json& sounds, const std::string& name) {
  size_t n = 0;
  for (const json& s : sounds)
    n += s["name"] == name ? 1 : 0;
  return n;
}

TEST_F(StartupScenario, AFirstStartPlaysTheTitleThenLevelOne) {
  // The waits add up to dumps and screenshots at about 1 s (first dump), 2 s (middle image), 6.8 s
  // (end image and dump) and 10.8 s (play).
  const test::GameRun game =
      run("wait 1\ndump " + path("title.json") + "\nwait 1\nscreenshot " + path("title_mid.png") +
          "\nwait 4.8\nscreenshot " + path("title_end.png") + "\ndump " + path("title_end.json") +
          "\nwait 4\ndump " + path("play.json") + "\n");
  ASSERT_EQ(game.exit_code, 0) << game.output;

  const std::optional<json> title = dump("title.json");
  ASSERT_TRUE(title);
  EXPECT_EQ((*title)["scene"], "title");
  // Compares the whole object, so an extra key would fail too. The outer parentheses keep the
  // commas inside the braces from being read as separate macro arguments.
  EXPECT_EQ((*title)["title"], (json{{"step", 1}, {"skipped", false}}));
  EXPECT_EQ((*title)["pieces"].size(), 17u);
  EXPECT_EQ((*title)["sounds"], json::array()) << "nothing moves in the first 1.5 s";
  EXPECT_FALSE(title->contains("level"));

  // At the end one lit piece with id 0 is left; every letter's slide ended with its hit, and the
  // letters merged with one merge sound.
  const std::optional<json> end = dump("title_end.json");
  ASSERT_TRUE(end);
  EXPECT_EQ((*end)["scene"], "title");
  EXPECT_EQ((*end)["title"]["step"], 11);
  // An assertion rather than an expectation, because the next line indexes the first piece.
  ASSERT_EQ((*end)["pieces"].size(), 1u);
  EXPECT_EQ((*end)["pieces"][0]["id"], 0);
  EXPECT_EQ(count_named((*end)["sounds"], "merge"), 1u);
  // A lower bound: one hit for each of the 17 pieces counted in the first dump, with further hits
  // allowed.
  EXPECT_GE(count_named((*end)["sounds"], "hit"), 17u);

  const std::optional<json> play = dump("play.json");
  ASSERT_TRUE(play);
  EXPECT_EQ((*play)["scene"], "play");
  EXPECT_EQ((*play)["level"]["number"], 1);
  EXPECT_FALSE(play->contains("title"));
  EXPECT_EQ((*play)["vibrations"], json::array()) << "the desktop never vibrates";

  // The start-up order, both scenes.
  size_t at = 0;
  for (const char* line :
       {"AnalyticsManager: Desktop platform detected - Analytics disabled",
        "AnalyticsManager found", "LevelManager not available in splash screen mode",
        "Save system initialized", "Splash screen loaded: 17 letter polyominoes",
        "Splash animation complete", "AnalyticsManager found", "Save system initialized",
        "Main game loaded successfully"}) {
    // Each search starts after the previous match, which checks order as well as presence.
    // "AnalyticsManager found" and "Save system initialized" are listed twice, once per scene, and
    // the second entry can only be met by a later occurrence.
    const size_t found = game.output.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after offset " << at << "\n" << game.output;
    at = found + 1;
  }
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "user/settings.cfg"));

  const std::string golden = std::string(OBB_SOURCE_DIR) + "/tests/scenario/startup/golden/";
  // The comparison returns an empty string on a match and otherwise a description, so a failure
  // prints what differs. With OBB_UPDATE_GOLDEN=1 it overwrites the golden image and passes.
  EXPECT_EQ(test::compare_with_golden(path("title_mid.png"), golden + "title_mid.png"), "");
  EXPECT_EQ(test::compare_with_golden(path("title_end.png"), golden + "title_end.png"), "");
}

TEST_F(StartupScenario, ATapDuringTheTitleSkipsItBeforeAnyLetterMoves) {
  // The tap comes at 0.5 s, inside the first 1.5 s in which no letter moves, so a single hit sound
  // in the dump would mean the title had played on.
  const test::GameRun game =
      run("wait 0.5\ntap 360 640\nwait 0.2\ndump " + path("after.json") + "\n");
  ASSERT_EQ(game.exit_code, 0) << game.output;
  const std::optional<json> after = dump("after.json");
  ASSERT_TRUE(after);
  EXPECT_EQ((*after)["scene"], "play");
  EXPECT_EQ(count_named((*after)["sounds"], "hit"), 0u);
  EXPECT_NE(game.output.find("Skip requested!"), std::string::npos);
}

// A start within half an hour of the last move to the background skips the title.
TEST_F(StartupScenario, TheRelaunchWindowIsHalfAnHour) {
  struct Case {
    long seconds_ago;
    const char* scene;
  };
  // The two cases, 600 s and 2400 s, lie 20 and 10 minutes from the half-hour limit, so the time
  // the game takes to start cannot tip either one over.
  for (const Case c : {Case{10 * 60, "play"}, Case{40 * 60, "title"}}) {
    SCOPED_TRACE(c.seconds_ago);
    // Written anew for each case because both runs share the user folder.
    paused_ago(c.seconds_ago);
    const test::GameRun game = run("wait 0.5\ndump " + path("start.json") + "\n");
    ASSERT_EQ(game.exit_code, 0) << game.output;
    const std::optional<json> start = dump("start.json");
    ASSERT_TRUE(start);
    EXPECT_EQ((*start)["scene"], c.scene);
    // Looks for the log line in both cases: it must appear when the title is skipped and be absent
    // when it is shown.
    const bool skipped =
        game.output.find("s after backgrounding - skipping splash") != std::string::npos;
    EXPECT_EQ(skipped, std::string(c.scene) == "play") << game.output;
  }
}

TEST_F(StartupScenario, APauseWritesTheSaveAndTheNextStartSkipsTheTitle) {
  const test::GameRun first = run("tap 360 640\nwait 0.5\npause\nwait 0.1\n");
  ASSERT_EQ(first.exit_code, 0) << first.output;
  EXPECT_NE(first.output.find("Game state saved on pause"), std::string::npos);
  const std::string settings = test::read_text(dir.path() / "user/settings.cfg");
  EXPECT_NE(settings.find("last_pause_unix="), std::string::npos);
  // The zero must directly follow the equals sign and end the line, so a real timestamp that
  // happens to end in 0 does not match.
  EXPECT_EQ(settings.find("last_pause_unix=0\n"), std::string::npos) << settings;

  // This script has no tap, so reaching play within 0.3 s can only come from the pause time stored
  // by the first run.
  const test::GameRun second = run("wait 0.3\ndump " + path("second.json") + "\n");
  ASSERT_EQ(second.exit_code, 0) << second.output;
  EXPECT_EQ((*dump("second.json"))["scene"], "play");
}

TEST_F(StartupScenario, EscapeWithNothingOpenEndsTheRunWithExitZero) {
  // The tap leaves the title first, so Escape arrives in play with no screen open. The dump after
  // it serves as a probe: its file would exist only if the script had continued.
  const test::GameRun game =
      run("tap 360 640\nwait 0.5\nkey Escape\ndump " + path("late.json") + "\n");
  EXPECT_EQ(game.exit_code, 0) << game.output;
  EXPECT_FALSE(fs::exists(dir.path() / "late.json")) << "lines after the quit do not run";
}

}  // namespace
}  // namespace obb
