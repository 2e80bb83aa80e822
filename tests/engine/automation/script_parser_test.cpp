/*
 * Feeds script text to script::parse and checks the commands it returns, or the error for the
 * first bad line. A parsed line keeps its source line number and a variant holding one command, so
 * the tests check ok() before they index lines and take the command out. Wait and swipe times
 * become whole frames at 60 per second, while a netwait limit stays in seconds. Error checks
 * compare just the "script:N: " start, which leaves the wording free.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>

#include "engine/script.h"

namespace obb {
namespace {

TEST(ScriptParser, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  const script::Parsed parsed = script::parse(
      "# a comment\n"
      "\n"
      "wait 0.5\n"
      "frames 3   # trailing comment\n"
      "tap 10 20\n"
      "press 1 2\nmove 3 4\nrelease 5 6\n"
      "swipe 0 0 100 0 0.1\n"
      "click 7 8\n"
      "tapcell 2 3\n"
      "swipecell 1 1 left\n"
      "key Escape\n"
      "pause\nresume\nfocus_lost\nfocus_gained\n"
      "screenshot out.png\n"
      "dump out.json\n"
      "quit\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  // An ASSERT, because the indexes below would run past the end of a shorter list.
  ASSERT_EQ(parsed.lines.size(), 18u);
  EXPECT_EQ(parsed.lines[0].number, 3);
  EXPECT_EQ(std::get<script::Frames>(parsed.lines[0].command).count, 30);  // 0.5 s exactly
  EXPECT_EQ(std::get<script::Frames>(parsed.lines[1].command).count, 3);
  const auto& tap = std::get<script::Touch>(parsed.lines[2].command);
  EXPECT_EQ(tap.phase, script::TouchPhase::Tap);
  EXPECT_EQ(tap.at.x, 10.0);
  EXPECT_EQ(tap.at.y, 20.0);
  EXPECT_EQ(std::get<script::Touch>(parsed.lines[4].command).phase, script::TouchPhase::Move);
  // 0.1 s at 60 frames per second is 6 frames.
  EXPECT_EQ(std::get<script::Swipe>(parsed.lines[6].command).frames, 6);
  const auto& swipecell = std::get<script::SwipeCell>(parsed.lines[9].command);
  EXPECT_EQ(swipecell.cell, (Cell{1, 1}));
  EXPECT_EQ(swipecell.direction, (Cell{-1, 0}));
  EXPECT_EQ(std::get<script::Key>(parsed.lines[10].command).name, "Escape");
  EXPECT_EQ(std::get<script::Notice>(parsed.lines[13].command).notice, AppNotice::FocusLost);
  EXPECT_EQ(std::get<script::Screenshot>(parsed.lines[15].command).path, "out.png");
  EXPECT_TRUE(std::holds_alternative<script::Quit>(parsed.lines[17].command));
}

TEST(ScriptParser, DefaultSwipeTimeIsAFifthOfASecond) {
  const script::Parsed parsed = script::parse("swipe 0 0 10 10\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  // 0.2 s * 60 = 12 frames.
  EXPECT_EQ(std::get<script::Swipe>(parsed.lines[0].command).frames, 12);
}

TEST(ScriptParser, WaitRoundsUpToWholeFrames) {
  EXPECT_EQ(script::frames_for_seconds(0.5), 30);
  // 0.01 s is 0.6 of a frame and still takes a whole one; 1/60 s is exactly one and must not
  // become two.
  EXPECT_EQ(script::frames_for_seconds(0.01), 1);
  EXPECT_EQ(script::frames_for_seconds(1.0 / 60.0), 1);
  EXPECT_EQ(script::frames_for_seconds(0.0), 0);
}

TEST(ScriptParser, TapbuttonTakesTheRestOfTheLine) {
  // Spaces inside a target stay, while those around it, the carriage return and the trailing
  // comment go. Non-ASCII bytes pass through unchanged.
  const script::Parsed parsed = script::parse(
      "tapbutton NextButton\n  tapbutton   SHOW NEXT MOVE  \r\ntapbutton 2 \xe2\x9c\x93 # x\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(parsed.lines.size(), 3u);
  const char* expected[] = {"NextButton", "SHOW NEXT MOVE", "2 \xe2\x9c\x93"};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* tap = std::get_if<script::TapButton>(&parsed.lines[i].command);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->target, expected[i]);
  }
}

TEST(ScriptParser, ReportsTheFirstBadLineWithItsNumber) {
  struct Case {
    const char* text;
    const char* line_prefix;
  };
  // The huge times are valid numbers, but 1e12 s would be 6e13 frames, far beyond an int, so they
  // must be refused before any conversion.
  const Case cases[] = {
      {"jump 1 2\n", "script:1: "},
      {"wait\n", "script:1: "},
      {"wait soon\n", "script:1: "},
      {"wait -1\n", "script:1: "},
      {"wait 1e308\n", "script:1: "},
      {"swipe 0 0 1 1 1e12\n", "script:1: "},
      {"frames 2.5\n", "script:1: "},
      {"tap 1\n", "script:1: "},
      {"tap 1 2 3\n", "script:1: "},
      {"# ok\nframes 1\nswipecell 1 1 sideways\n", "script:3: "},
      {"key\n", "script:1: "},
      {"key NoSuchKey\n", "script:1: "},
      {"screenshot\n", "script:1: "},
      {"frames 1\nquit now\n", "script:2: "},
      // The neighbour a swipe aims at must not overflow a coordinate.
      {"swipecell 2147483647 0 right\n", "script:1: "},
      {"frames 1\nswipecell 0 -2147483648 up\n", "script:2: "},
      {"tapbutton   \r\n", "script:1: "},
      {"frames 1\ntapbutton # a comment\n", "script:2: "},
  };
  for (const Case& c : cases) {
    const script::Parsed parsed = script::parse(c.text);
    EXPECT_FALSE(parsed.ok()) << c.text;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(parsed.error.rfind(c.line_prefix, 0), 0u) << c.text << " -> " << parsed.error;
  }
}

// The range check is on the neighbour, not on the cell itself: left of 2147483647 is 2147483646,
// which fits, so the extreme cells stay usable when the swipe points inward.
TEST(ScriptParser, SwipecellReachesTheEdgesOfTheNumberRangeInward) {
  const script::Parsed parsed =
      script::parse("swipecell 2147483647 0 left\nswipecell 0 -2147483648 down\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(std::get<script::SwipeCell>(parsed.lines[1].command).cell, (Cell{0, INT_MIN}));
}

TEST(ScriptParser, NetwaitTakesAnOptionalLimitInSeconds) {
  const script::Parsed parsed = script::parse("netwait\nnetwait 2.5\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  // Without a number the limit is 20 seconds.
  EXPECT_EQ(std::get<script::NetWait>(parsed.lines[0].command).seconds, 20.0);
  EXPECT_EQ(std::get<script::NetWait>(parsed.lines[1].command).seconds, 2.5);
  for (const char* bad : {"netwait soon\n", "netwait -1\n", "netwait 1 2\n", "netwait 1e308\n"}) {
    const script::Parsed p = script::parse(bad);
    EXPECT_FALSE(p.ok()) << bad;
    EXPECT_EQ(p.error.rfind("script:1: ", 0), 0u) << bad << " -> " << p.error;
  }
}

}  // namespace
}  // namespace obb
