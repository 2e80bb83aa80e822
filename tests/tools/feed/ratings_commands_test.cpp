// obb-feed calibrate and report in process, on a feed published into a real folder and ratings in
// a real store (a SQLite file, and a PostgreSQL server the test starts), some of them hostile. The
// report's XHTML is parsed by python3's XML parser (xml_marks.py beside this file), which also
// hands back the numbers each chart carries.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "difficulty_fit.h"
#include "feed_commands.h"
#include "pg_cluster.h"
#include "puzzle/calibration_file.h"
#include "puzzle/level_file.h"
#include "puzzle/search.h"
#include "ratings_commands.h"
#include "temp_dir.h"
#include "xml_text.h"

namespace obb::feed {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Counts = std::array<long long, 5>;

// Publishes a small feed, fills a rating store and runs calibrate_command and report_command on
// them, comparing files and messages with a tally the fixture keeps. SetUp must publish before
// ratings() can use the ids, and ratings() builds the rows and expected_ together, so the tests
// know the counts without asking the store. The RatingsCommands tests run once per kind of store;
// the plain tests after them cover publishing under a calibration and the refusals. The hostile
// text goes into both the manifest and the ratings, so it would show wherever the report failed to
// escape it.
constexpr const char* HOSTILE = "<script>alert('x')</script>&\"";
constexpr const char* HOSTILE_ID = "2030-01-01-easy";  // listed, with no level file

struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

template <typename Options, typename Command>
CommandRun run(const Options& options, Command command) {
  std::ostringstream out;
  std::ostringstream err;
  Output io{out, err, false};
  const int code = command(options, io);
  return {code, out.str(), err.str()};
}

// Padded with zeros to 16 hex digits, so device(10) is 000000000000000a; the 17th byte of the
// buffer is the terminator.
std::string device(int n) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016x", n);
  return buf;
}

// The stdout of a command and its exit code.
std::pair<int, std::string> shell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return {-1, out};
  char buf[4096];
  std::size_t n;
  // The pipe is read to its end before pclose waits for the child, as a child writing to a full
  // pipe would not finish.
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
    out.append(buf, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class RatingsCommands : public ::testing::TestWithParam<std::string> {
 protected:
  static test::PgCluster& cluster() {
    // A function-local static: the server starts at the first call, made only under the postgres
    // parameter, and later tests share it until the process ends.
    static test::PgCluster cluster;
    return cluster;
  }

  void SetUp() override {
    PublishOptions publish;
    publish.from = "2027-03-01";
    publish.days = 2;
    publish.out_dir = feed_.path();
    ASSERT_EQ(run(publish, publish_command).code, EXIT_OK);
    // A hand-made entry whose texts are hostile.
    json manifest = json::parse(feed_.read("manifest.json"));
    // The ids are taken before the hostile entry is added, so ids_ holds just the six published
    // puzzles: easy, medium and hard for each day.
    for (const json& e : manifest["levels"])
      ids_.push_back(e["id"].get<std::string>());
    manifest["levels"].push_back({{"id", HOSTILE_ID},
                                  {"date", HOSTILE},
                                  {"band", HOSTILE},
                                  {"title", HOSTILE},
                                  {"rev", "x"}});
    feed_.write("manifest.json", manifest.dump());

    if (GetParam() == "postgres") {
      ASSERT_EQ(cluster().problem(), "");
      PGconn* conn = PQconnectdb(cluster().url().c_str());
      // The server outlives a test, so ratings left by an earlier one would be counted again. The
      // SQLite file needs no such step, as scratch_ is new for each test.
      PQclear(PQexec(conn, "DROP TABLE IF EXISTS ratings"));
      PQfinish(conn);
      source_.postgres = cluster().url();
    } else {
      source_.db = scratch_.path() / "ratings.sqlite3";
    }
    std::string error;
    std::unique_ptr<RatingStore> store = GetParam() == "postgres"
                                             ? open_postgres_store(source_.postgres, error)
                                             : open_sqlite_store(source_.db, error);
    ASSERT_TRUE(store) << error;
    // ratings() also adds to expected_, so it is called once per test: a second call would double
    // the tally. The local store closes when SetUp returns, before a command opens its own.
    ASSERT_TRUE(store->add(0, ratings(), error)) << error;
  }

  // Puzzle i has 5 + i devices' ratings (the last only 4), rating it 1 + (2i + d) % 5; device 0
  // first rated puzzle 0 a 5, and only its later rating counts. The hostile entry has 5 threes and
  // a four from a hostile device, which also rated an id nobody lists; a stored 9 counts nowhere.
  std::vector<StoredRating> ratings() {
    std::vector<StoredRating> rows;
    // Time stamp 200 marks the rows that should count, so device 0's early 5 at 100 is stored but
    // not tallied.
    auto add = [&](const std::string& dev, const std::string& level, int rating, int ts) {
      rows.push_back({{dev, level, rating, ts, "test", "1"}, true});
      if (rating >= 1 && rating <= 5 && ts == 200)
        expected_[level][static_cast<std::size_t>(rating - 1)] += 1;
    };
    add(device(0), ids_[0], 5, 100);
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      // The six puzzles get 5, 6, 7, 8, 9 and 4 ratings, 39 in all; the hostile entry's 6 below
      // bring the total to 45.
      const int n = i + 1 == ids_.size() ? 4 : 5 + static_cast<int>(i);
      // Puzzle 1, for instance, gets 3, 4, 5, 1, 2, 3 from devices 0 to 5: counts 1, 1, 2, 1, 1
      // and a mean of 18 / 6 = 3.
      for (int d = 0; d < n; ++d)
        add(device(d), ids_[i], 1 + (2 * static_cast<int>(i) + d) % 5, 200);
    }
    for (int d = 0; d < 5; ++d)
      add(device(d), HOSTILE_ID, 3, 200);
    add(HOSTILE, HOSTILE_ID, 4, 200);
    // Pushed directly, past the tally: no manifest entry has this id, so the commands may count it
    // only among the unlisted ratings.
    rows.push_back({{HOSTILE, HOSTILE, 2, 200, HOSTILE, HOSTILE}, false});
    rows.push_back({{device(99), ids_[1], 9, 300, "test", "1"}, true});
    return rows;
  }

  long long count(const std::string& id) const {
    long long n = 0;
    for (long long c : expected_.at(id))
      n += c;
    return n;
  }
  // Slot r holds the ratings of r + 1, so the hostile entry's counts 0, 0, 5, 1, 0 give (15 + 4) /
  // 6, about 3.17.
  double mean(const std::string& id) const {
    double sum = 0;
    for (std::size_t r = 0; r < 5; ++r)
      sum += static_cast<double>(expected_.at(id)[r] * static_cast<long long>(r + 1));
    return sum / count(id);
  }

  test::TempDir feed_;
  test::TempDir scratch_;
  RatingSource source_;
  std::vector<std::string> ids_;  // the published ones, in manifest order
  // For each puzzle id, how many ratings of 1 to 5 should count, kept at index rating - 1.
  std::map<std::string, Counts> expected_;
};

TEST_P(RatingsCommands, CalibrateFitsThePuzzlesRatedOftenEnoughAndWritesTheFile) {
  CalibrateOptions options;
  options.dir = feed_.path();
  options.ratings = source_;
  const CommandRun r = run(options, calibrate_command);
  ASSERT_EQ(r.code, EXIT_OK) << r.err;
  // Five published puzzles have 5 ratings or more; the hostile entry has no level to grade.
  EXPECT_NE(r.out.find("fitted to 5 puzzles with 5 ratings or more (35 ratings; 1 ratings of ids "
                       "not in the manifest left out)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("1 rated puzzles left out: their level files cannot be graded"),
            std::string::npos)
      << r.err;
  for (const char* name : puzzle::DIFFICULTY_FEATURE_NAMES)
    EXPECT_NE(r.out.find(name), std::string::npos) << name;
  std::string error;
  const std::optional<puzzle::Calibration> c =
      puzzle::parse_calibration_file(feed_.read("calibration.json"), error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->puzzles, 5);
  EXPECT_LT(c->error_after, c->error_before);
  // Builds the printed line from the saved file's numbers, each 9 wide with 3 decimals, so the
  // terminal and calibration.json have to agree.
  char line[80];
  std::snprintf(line, sizeof line, "error (stars)     %9.3f%9.3f\n", c->error_before,
                c->error_after);
  EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
}

TEST_P(RatingsCommands, ReportIsWellFormedEscapedAndHoldsTheNumbers) {
  ReportOptions options;
  options.dir = feed_.path();
  options.ratings = source_;
  options.out_dir = scratch_.path() / "report";
  const CommandRun r = run(options, report_command);
  ASSERT_EQ(r.code, EXIT_OK) << r.err;
  const fs::path index = options.out_dir / "index.html";
  const std::string html = test::read_text(index);
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(options.out_dir), {}),
            std::vector<fs::path>{index});
  const auto [code, text] =
      shell("python3 '" OBB_SOURCE_DIR "/tests/tools/feed/xml_marks.py' '" + index.string() + "'");
  ASSERT_EQ(code, 0) << text;
  const json parsed = json::parse(text, nullptr, false);
  ASSERT_TRUE(parsed.is_object()) << text;
  const std::vector<std::string> tags = parsed["tags"];
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "script"), 0);
  EXPECT_NE(std::count(tags.begin(), tags.end(), "svg"), 0);
  // The hostile texts are shown escaped or not at all.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;&quot;"),
            std::string::npos);

  std::map<std::string, std::vector<json>> marks;  // by class
  for (const json& m : parsed["marks"])
    marks[m["attrs"].value("class", "")].push_back(m["attrs"]);
  ASSERT_EQ(marks["summary"].size(), 1u);
  const json& summary = marks["summary"][0];
  EXPECT_EQ(summary["data-puzzles"], "7");
  long long ratings = 0;
  for (const auto& [id, counts] : expected_)
    ratings += count(id);
  EXPECT_EQ(ratings, 45);
  EXPECT_EQ(summary["data-ratings"], std::to_string(ratings));
  // A judged puzzle needs both five ratings and a level file: the sixth published one has only 4
  // ratings, and the hostile one has no file.
  EXPECT_EQ(summary["data-judged"], "5");
  EXPECT_EQ(summary["data-unlisted"], "1");

  // Per day: the published bands on their two days, the hostile band on its own.
  std::map<std::string, std::string> series;
  for (const json& s : marks["series"])
    series[s["data-band"]] = s["data-counts"];
  // Ids 0 to 2 are the first day and 3 to 5 the second, so easy reads 5 8 -, medium 6 9 - and hard
  // 7 4 -; a dash stands for a day without a puzzle of that band.
  auto c = [&](int i) { return std::to_string(count(ids_[static_cast<std::size_t>(i)])); };
  EXPECT_EQ(series, (std::map<std::string, std::string>{{"easy", c(0) + " " + c(3) + " -"},
                                                        {"medium", c(1) + " " + c(4) + " -"},
                                                        {"hard", c(2) + " " + c(5) + " -"},
                                                        {HOSTILE, "- - 6"}}));
  // Histograms: every bar holds the band's count of that rating.
  std::map<std::string, Counts> bands;
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    for (std::size_t r = 0; r < 5; ++r)
      bands[std::array<const char*, 3>{"easy", "medium", "hard"}[i % 3]][r] +=
          expected_[ids_[i]][r];
  }
  bands[HOSTILE] = expected_[HOSTILE_ID];
  ASSERT_EQ(marks["bar"].size(), 20u);
  for (const json& bar : marks["bar"]) {
    const std::size_t rating = std::stoul(bar["data-rating"].get<std::string>());
    EXPECT_EQ(bar["data-count"], std::to_string(bands[bar["data-band"]][rating - 1])) << bar.dump();
  }
  // A dot per judged puzzle at its mean rating on the star scale, and the line through them.
  ASSERT_EQ(marks["dot"].size(), 5u);
  for (const json& dot : marks["dot"]) {
    const std::string id = dot["data-id"];
    EXPECT_EQ(dot["data-rated"], decimal(rating_stars(mean(id)), 2)) << id;
  }
  EXPECT_EQ(marks["fit"].size(), 1u);
  // The furthest first, each a listed puzzle with its board.
  ASSERT_EQ(marks["puzzle"].size(), 5u);
  // Starts high so that the first row passes; each later row may miss by no more than the one
  // before it.
  double last = 99;
  for (const json& row : marks["puzzle"]) {
    EXPECT_NE(std::find(ids_.begin(), ids_.end(), row["data-id"]), ids_.end());
    const double miss = std::abs(std::stod(row["data-difference"].get<std::string>()));
    EXPECT_LE(miss, last);
    last = miss;
  }
  std::size_t boards = 0;
  for (std::size_t at = 0; (at = html.find("class=\"board\"", at)) != std::string::npos; ++at)
    ++boards;
  EXPECT_EQ(boards, 5u);
}

INSTANTIATE_TEST_SUITE_P(Stores, RatingsCommands, ::testing::Values("sqlite", "postgres"));

// The calibration's model gives the stars written into the levels: here the built-in model, half
// a star harder.
TEST(PublishWithCalibration, StarsFollowTheCalibrationAndABadFileStopsBeforeWriting) {
  test::TempDir dir;
  puzzle::Calibration c;
  c.model.bias += 0.5;
  dir.write("calibration.json", puzzle::write_calibration_file(c));
  dir.write("bad.json", puzzle::write_calibration_file(c).replace(5, 6, "formal"));
  PublishOptions options;
  options.from = "2027-05-01";
  options.days = 1;
  options.out_dir = dir.path() / "feed";
  options.calibration = dir.path() / "bad.json";
  // The bad file goes first, while the feed folder does not exist yet, so that its absence
  // afterwards shows nothing was written.
  const CommandRun bad = run(options, publish_command);
  EXPECT_EQ(bad.code, EXIT_USAGE);
  EXPECT_NE(bad.err.find("bad.json: not a calibration file"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(options.out_dir));

  options.calibration = dir.path() / "calibration.json";
  const CommandRun good = run(options, publish_command);
  ASSERT_EQ(good.code, EXIT_OK) << good.err;
  int differ = 0;
  for (const char* band : {"easy", "medium", "hard"}) {
    const std::string id = std::string("2027-05-01-") + band;
    const std::string text = dir.read("feed/levels/" + id + ".json");
    const std::optional<puzzle::Board> board = puzzle::read_level_board(text);
    ASSERT_TRUE(board) << id;
    puzzle::SearchLimits limits;
    // The search has to go on past the first solution and keep its edges, so that the graph
    // measured below holds more than the way to one solution.
    limits.stop_at_solution = false;
    limits.record_edges = true;
    puzzle::SearchGraph graph;
    ASSERT_TRUE(puzzle::search(*board, limits, graph));
    // Stars have a floor of one half: a measured 0.3 would count as 0.5. The comparison below is
    // exact, so the file must give back the same double.
    const double calibrated = std::max(0.5, puzzle::measure_difficulty(graph, c.model).stars);
    const double built_in = std::max(0.5, puzzle::measure_difficulty(graph).stars);
    EXPECT_EQ(json::parse(text)["difficulty"].get<double>(), calibrated) << id;
    differ += calibrated != built_in ? 1 : 0;
  }
  // Below the floor both models give the same stars, so a single puzzle may agree; if all did, the
  // test could not tell whether the calibration was used.
  EXPECT_GT(differ, 0);
}

TEST(RatingsCommandsErrors, RefuseMissingSourcesAndBadFilesWithoutWriting) {
  test::TempDir dir;
  dir.write("manifest.json", R"({"levels": [{"id": "2027-01-01-easy"}]})");
  dir.write("bad.json", "{\"format\": 1}");
  const fs::path db = dir.path() / "ratings.sqlite3";
  {
    std::string error;
    ASSERT_TRUE(open_sqlite_store(db, error)) << error;
  }
  struct Case {
    RatingSource source;
    fs::path calibration;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {{}, {}, EXIT_USAGE, "give the ratings as --db FILE or --postgres CONNINFO"},
      {{dir.path() / "missing.sqlite3", ""}, {}, EXIT_USAGE, "is not a ratings file"},
      {{db, ""}, dir.path() / "bad.json", EXIT_USAGE, "bad.json: not a calibration file"},
      {{db, ""}, {}, EXIT_FAILED, "no puzzle in the manifest has 5 ratings yet; nothing written"},
  };
  for (const Case& c : cases) {
    // Calibrating takes no calibration file as input, so the case with a bad one goes to the
    // report alone.
    if (c.calibration.empty()) {
      CalibrateOptions options{dir.path(), c.source, {}};
      const CommandRun r = run(options, calibrate_command);
      EXPECT_EQ(r.code, c.code) << r.err;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    ReportOptions options{dir.path(), c.source, dir.path() / "report", c.calibration};
    const CommandRun r = run(options, report_command);
    // The case without enough ratings expects its failure from calibrate; what the report returns
    // there is left open.
    if (c.code == EXIT_USAGE) {
      EXPECT_EQ(r.code, c.code) << r.err;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
  // Looking for a missing ratings file must not create it, as opening SQLite by default would.
  EXPECT_FALSE(dir.exists("missing.sqlite3"));
  EXPECT_FALSE(dir.exists("calibration.json"));
}

}  // namespace
}  // namespace obb::feed
