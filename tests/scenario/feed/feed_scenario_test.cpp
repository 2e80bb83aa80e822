// The puzzle feed as a player meets it: the real game, headless on scripts, against a real
// `obb-feed serve` on loopback that serves a feed published for these tests. The calendar opens
// from the main menu on this month's puzzles; a tapped puzzle downloads and plays; solved and
// rated, the rating reaches the server's database; with the server gone the calendar still shows
// the cached puzzles, the solved one checked, with the offline status.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "golden_image.h"
#include "puzzle/level_file.h"
#include "puzzle/rules.h"
#include "puzzle/solution_file.h"
#include "server_process.h"
#include "temp_dir.h"

namespace obb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* TODAY = "2025-06-11";
constexpr const char* TOMORROW = "2025-06-12";
constexpr const char* OPEN_CALENDAR = "wait 0.2\nkey M\nwait 0.1\ntapbutton PUZZLE FEED\nnetwait\n";

// Today's and tomorrow's puzzles, published once for all tests.
class PublishedFeed {
 public:
  PublishedFeed() {
    const std::string command = std::string(OBB_FEED_BINARY) + " publish --from " + TODAY +
                                " --days 2 --out " + dir() + " > " + dir_.str() +
                                "/publish.log 2>&1";
    ok_ = std::system(command.c_str()) == 0;
  }
  bool ok() const { return ok_; }
  std::string dir() const { return (dir_.path() / "feed").string(); }
  std::string read(const std::string& relative) const { return dir_.read("feed/" + relative); }
  std::string log() const { return dir_.read("publish.log"); }

 private:
  test::TempDir dir_;
  bool ok_ = false;
};

const PublishedFeed& published_feed() {
  static const PublishedFeed feed;
  return feed;
}

// The swipes that play the published solution: each recorded move on a cell of the piece it
// names, the board kept in step with the rules so merged ids resolve to the piece holding them.
std::string solving_swipes(const std::string& level_text, const std::string& solution_text) {
  std::optional<puzzle::Board> board = puzzle::read_level_board(level_text);
  const std::optional<puzzle::SolutionFile> solution = puzzle::parse_solution_file(solution_text);
  if (!board || !solution || !solution->moves)
    return "";
  const std::map<std::pair<int, int>, const char*> names{
      {{1, 0}, "right"}, {{-1, 0}, "left"}, {{0, 1}, "down"}, {{0, -1}, "up"}};
  puzzle::AliasMap aliases;
  std::string script;
  for (const puzzle::Move& move : *solution->moves) {
    const auto alias = aliases.find(move.id);
    const puzzle::Piece* piece = board->find(alias != aliases.end() ? alias->second : move.id);
    const auto name = names.find({move.dir.x, move.dir.y});
    if (piece == nullptr || name == names.end())
      return "";
    const Cell at = piece->cells.front();
    if (!puzzle::apply_recorded_move(*board, move, aliases))
      return "";
    script += "swipecell " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
              name->second + "\nwait 1\n";
  }
  return board->is_solved() ? script : "";
}

// Each movable piece's cells, sorted, by id: of a board, or of a dump's pieces.
std::map<int, std::vector<std::vector<int>>> cells_by_id(const puzzle::Board& board) {
  std::map<int, std::vector<std::vector<int>>> out;
  for (const puzzle::Piece& p : board.pieces) {
    for (const Cell& c : p.cells)
      out[p.id].push_back({c.x, c.y});
    std::sort(out[p.id].begin(), out[p.id].end());
  }
  return out;
}
std::map<int, std::vector<std::vector<int>>> cells_by_id(const json& pieces) {
  std::map<int, std::vector<std::vector<int>>> out;
  for (const json& p : pieces) {
    if (p["type"] == "BARRIER")
      continue;
    auto& cells = out[p["id"].get<int>()];
    cells = p["cells"].get<std::vector<std::vector<int>>>();
    std::sort(cells.begin(), cells.end());
  }
  return out;
}

// The centre of the day row's button at `index` from the left, as "X Y".
std::string puzzle_button_centre(const json& dump, std::size_t index) {
  std::vector<json> rects;
  for (const json& b : dump["buttons"]) {
    if (b["name"] == "PuzzleButton")
      rects.push_back(b["rect"]);
  }
  std::sort(rects.begin(), rects.end(),
            [](const json& a, const json& b) { return a[0].get<double>() < b[0].get<double>(); });
  if (index >= rects.size())
    return "";
  const json& r = rects[index];
  return std::to_string(static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2)) + " " +
         std::to_string(static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2));
}

class FeedScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(published_feed().ok()) << published_feed().log();
    server = std::make_unique<test::ServerProcess>(
        OBB_FEED_BINARY,
        std::vector<std::string>{"--dir", published_feed().dir(), "--port", "0", "--db",
                                 (dir.path() / "ratings.sqlite3").string()},
        dir.path() / "server.log");
    ASSERT_NE(server->port(), 0) << server->output();
    dir.write("user/feed.cfg",
              "[feed]\nurl=\"http://127.0.0.1:" + std::to_string(server->port()) + "\"\n");
    // Moved to the background a minute ago: the start skips the title.
    dir.write("user/settings.cfg",
              "[game]\nlast_pause_unix=" + std::to_string(std::time(nullptr) - 60) + "\n");
  }
  test::GameRun run(const std::string& script) {
    dir.write("script.txt", script);
    return test::run_headless_game(dir.path() / "script.txt", OBB_BUILD_DATA_DIR,
                                   dir.path() / "user", dir.path() / "out.txt", {"--today", TODAY});
  }
  std::string path(const std::string& name) const { return (dir.path() / name).string(); }
  json read(const std::string& name) const {
    return test::read_json(dir.path() / name).value_or(json());
  }
  // The manifest's ids of a date, in the calendar's order (easy, medium, hard).
  static std::vector<std::string> ids_of(const std::string& date) {
    std::vector<std::string> ids;
    for (const char* band : {"easy", "medium", "hard"})
      ids.push_back(date + "-" + band);
    return ids;
  }

  test::TempDir dir;
  std::unique_ptr<test::ServerProcess> server;
};

json day(int number, const std::vector<std::string>& ids, const std::vector<bool>& completed) {
  return {{"day", number},
          {"ids", ids},
          {"marked", {"easy", "medium", "hard"}},
          {"completed", completed}};
}

TEST_F(FeedScenario, TheMainMenuOpensTheCalendarOnThisMonthsServedPuzzles) {
  const test::GameRun game = run(std::string(OPEN_CALENDAR) + "dump " + path("calendar.json") +
                                 "\nscreenshot " + path("calendar.png") + "\n");
  ASSERT_EQ(game.exit_code, 0) << game.output;
  const json dump = read("calendar.json");
  EXPECT_EQ(dump["screens"], json::array({"feed_calendar"}));
  EXPECT_EQ(dump["calendar"], (json{{"year", 2025},
                                    {"month", 6},
                                    {"status", "Up to date - 6 puzzles"},
                                    {"days",
                                     {day(11, ids_of(TODAY), {false, false, false}),
                                      day(12, ids_of(TOMORROW), {false, false, false})}}}));
  // Today is selected: its three puzzles wait in the day row, none downloaded yet.
  std::size_t puzzle_buttons = 0;
  for (const json& b : dump["buttons"])
    puzzle_buttons += b["name"] == "PuzzleButton" && b["text"] == "\u2193" ? 1 : 0;
  EXPECT_EQ(puzzle_buttons, 3u);
  EXPECT_EQ(test::compare_with_golden(
                path("calendar.png"),
                std::string(OBB_SOURCE_DIR) + "/tests/scenario/feed/golden/calendar.png"),
            "");
}

TEST_F(FeedScenario, AChosenPuzzleDownloadsAndPlaysItsRatingReachesTheServerAndOfflineItStays) {
  // Where today's easy puzzle's button is: the layout of the calendar just opened.
  ASSERT_EQ(run(std::string(OPEN_CALENDAR) + "dump " + path("calendar.json") + "\n").exit_code, 0);
  const std::string easy = ids_of(TODAY)[0];
  const std::string button = puzzle_button_centre(read("calendar.json"), 0);
  ASSERT_FALSE(button.empty());
  const std::string level_text = published_feed().read("levels/" + easy + ".json");
  const std::string swipes =
      solving_swipes(level_text, published_feed().read("levels/" + easy + "_solution.json"));
  ASSERT_FALSE(swipes.empty()) << "the published solution does not solve " << easy;

  const test::GameRun played =
      run(std::string(OPEN_CALENDAR) + "tap " + button + "\nnetwait\nwait 0.2\ndump " +
          path("chosen.json") + "\n" + swipes + "wait 4.5\ndump " + path("solved.json") +
          "\ntapbutton RatingButton4\nnetwait\nwait 0.1\n");
  ASSERT_EQ(played.exit_code, 0) << played.output;
  const json chosen = read("chosen.json");
  EXPECT_EQ(chosen["screens"], json::array());
  EXPECT_FALSE(chosen.contains("calendar"));
  EXPECT_EQ(chosen["level"]["feed_mode"], true);
  EXPECT_EQ(chosen["level"]["feed_id"], easy);
  // The HUD shows the puzzle's band as its dot, in the place of the campaign's stars.
  EXPECT_EQ(chosen["hud"]["band"], "easy");
  EXPECT_EQ(chosen["hud"]["stars"], json::array());
  const std::optional<puzzle::Board> board = puzzle::read_level_board(level_text);
  ASSERT_TRUE(board);
  EXPECT_EQ(cells_by_id(chosen["pieces"]), cells_by_id(*board));
  EXPECT_EQ(read("solved.json")["hud"]["rating"]["shown"], true);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / ("user/levels/" + easy + ".json")));

  httplib::Client client("127.0.0.1", server->port());
  const httplib::Result stats = client.Get("/stats/" + easy);
  ASSERT_TRUE(stats) << server->output();
  EXPECT_EQ(json::parse(stats->body, nullptr, false),
            (json{{"id", easy}, {"count", 1}, {"mean", 4.0}}))
      << server->output();

  server->stop();
  const test::GameRun offline =
      run(std::string(OPEN_CALENDAR) + "dump " + path("offline.json") + "\n");
  ASSERT_EQ(offline.exit_code, 0) << offline.output;
  const json calendar = read("offline.json")["calendar"];
  EXPECT_EQ(calendar["status"], "Offline - showing previously seen puzzles");
  EXPECT_EQ(calendar["days"], (json{day(11, ids_of(TODAY), {true, false, false}),
                                    day(12, ids_of(TOMORROW), {false, false, false})}));
}

}  // namespace
}  // namespace obb
