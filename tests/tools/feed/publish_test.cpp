// obb-feed publish in process, on real folders: what a republish keeps, what the manifest holds,
// what it refuses, the repeats it passes over and that threads change nothing.
#include <gtest/gtest.h>

#include <ctime>

#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "feed_commands.h"
#include "known_puzzles.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_form.h"
#include "puzzle/rules.h"
#include "puzzle/solution_file.h"
#include "temp_dir.h"

namespace obb::feed {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs publish_command on temporary folders with its output and errors caught in strings, then
// reads the folder back to judge what was written. publish() fills in the options, with seed 1 and
// the source tree's own campaign unless a test says otherwise, and hands back the exit code with
// both texts. manifest_of and ids_of turn the folder into ids in manifest order, from which the
// level and solution paths follow. Tests about republishing call publish() again on the same
// folder, so the order of their steps matters.
struct PublishRun {
  int code;
  std::string out;
  std::string err;
};

// The callback runs last, after the arguments and the campaign are set, so a test can override any
// option; an empty one tests false and is skipped, as calling it would throw.
PublishRun publish(const fs::path& dir, const std::string& from, int days, std::uint64_t seed = 1,
                   const std::function<void(PublishOptions&)>& more = {}) {
  std::ostringstream out;
  std::ostringstream err;
  Output io{out, err, false};
  PublishOptions options;
  options.from = from;
  options.days = days;
  options.out_dir = dir;
  options.seed = seed;
  options.campaign = OBB_SOURCE_DIR "/data/puzzles";
  if (more)
    more(options);
  const int code = publish_command(options, io);
  return {code, out.str(), err.str()};
}

void replacing(PublishOptions& o) {
  o.replace = true;
}

json manifest_of(const test::TempDir& dir) {
  return json::parse(dir.read("manifest.json"), nullptr, false);
}

std::vector<std::string> ids_of(const json& manifest) {
  std::vector<std::string> ids;
  for (const json& e : manifest["levels"])
    ids.push_back(e["id"].get<std::string>());
  return ids;
}

TEST(Publish, WritesThreeVerifiedPuzzlesADayWithRevisionsInFileAndManifest) {
  test::TempDir dir;
  // Across the end of a leap-year February.
  const PublishRun run = publish(dir.path(), "2024-02-28", 2);
  ASSERT_EQ(run.code, EXIT_OK) << run.err;
  const json manifest = manifest_of(dir);
  EXPECT_EQ(ids_of(manifest),
            (std::vector<std::string>{"2024-02-28-easy", "2024-02-28-medium", "2024-02-28-hard",
                                      "2024-02-29-easy", "2024-02-29-medium", "2024-02-29-hard"}));
  // At -1 the first puzzle of a day passes whatever its stars. The loop goes back to it at each
  // easy puzzle, which relies on the manifest listing easy, medium and hard in that order within a
  // day.
  double last_difficulty = -1;
  for (const json& e : manifest["levels"]) {
    const std::string id = e["id"];
    const std::string level_text = dir.read("levels/" + id + ".json");
    const auto level = puzzle::parse_level_file(level_text);
    ASSERT_TRUE(level) << id;
    ASSERT_TRUE(level->rev);
    EXPECT_EQ(*level->rev, e["rev"].get<std::string>()) << id;
    // In 2024-02-28-easy characters 0 to 9 are the date, character 10 is the dash and the band
    // starts at 11.
    EXPECT_EQ(e["date"].get<std::string>(), id.substr(0, 10));
    EXPECT_EQ(e["band"].get<std::string>(), id.substr(11));
    // The solution replays to one piece, as the game's hints play it.
    auto board = puzzle::read_level_board(level_text);
    const auto solution = puzzle::parse_solution_file(dir.read("levels/" + id + "_solution.json"));
    ASSERT_TRUE(board && solution && solution->moves) << id;
    // One alias map is shared by all moves of a solution, so it is made anew for each puzzle and
    // not inside the move loop.
    puzzle::AliasMap aliases;
    for (const puzzle::Move& m : *solution->moves)
      ASSERT_TRUE(puzzle::apply_recorded_move(*board, m, aliases)) << id;
    EXPECT_TRUE(board->is_solved()) << id;
    // Within a day the bands never get easier (their star windows only meet at their ends).
    if (e["band"] == "easy")
      last_difficulty = -1;
    EXPECT_GE(*level->difficulty, last_difficulty) << id;
    last_difficulty = *level->difficulty;
  }
}

// Folder a gets 1 and 2 March, b only 2 March, so the shared day comes second in one run and first
// in the other; equal bytes show that its place in the range does not matter.
TEST(Publish, APuzzleDependsOnlyOnSeedDateAndBand) {
  test::TempDir a;
  test::TempDir b;
  test::TempDir other_seed;
  ASSERT_EQ(publish(a.path(), "2025-03-01", 2).code, EXIT_OK);
  // A different range that holds the same day.
  ASSERT_EQ(publish(b.path(), "2025-03-02", 1).code, EXIT_OK);
  ASSERT_EQ(publish(other_seed.path(), "2025-03-02", 1, 2).code, EXIT_OK);
  for (const char* band : {"easy", "medium", "hard"}) {
    const std::string level = std::string("levels/2025-03-02-") + band + ".json";
    const std::string solution = std::string("levels/2025-03-02-") + band + "_solution.json";
    EXPECT_EQ(a.read(level), b.read(level)) << band;
    EXPECT_EQ(a.read(solution), b.read(solution)) << band;
    // Another seed must change each band's level, or the equalities above would also hold for a
    // generator that ignores its seed.
    EXPECT_NE(a.read(level), other_seed.read(level)) << band;
  }
}

// Three runs over one folder: a first publish, a replace with nothing changed, and a replace after
// two files were altered by hand. Seed and date stay the same, so any difference comes from how
// the old files are treated.
TEST(Publish, ReplacingKeepsRevisionsOfUnchangedPuzzlesAndRenewsChangedOnes) {
  test::TempDir dir;
  ASSERT_EQ(publish(dir.path(), "2025-05-10", 1).code, EXIT_OK);
  const std::string before = dir.read("manifest.json");
  const PublishRun again = publish(dir.path(), "2025-05-10", 1, 1, replacing);
  ASSERT_EQ(again.code, EXIT_OK);
  EXPECT_EQ(dir.read("manifest.json"), before);
  EXPECT_NE(again.out.find("(unchanged)"), std::string::npos);

  // A revision stamped another way stays while the puzzle is the same...
  auto easy = puzzle::parse_level_file(dir.read("levels/2025-05-10-easy.json"));
  ASSERT_TRUE(easy);
  easy->rev = "hand-stamped-1";
  dir.write("levels/2025-05-10-easy.json", puzzle::write_level_file(*easy));
  // ...and a puzzle edited since gets a fresh one and its generated form back.
  auto hard = puzzle::parse_level_file(dir.read("levels/2025-05-10-hard.json"));
  ASSERT_TRUE(hard);
  const std::string hard_rev = *hard->rev;
  ASSERT_TRUE(hard->polyominos && !hard->polyominos->empty());
  hard->polyominos->front().color = puzzle::Rgb{1, 2, 3};
  dir.write("levels/2025-05-10-hard.json", puzzle::write_level_file(*hard));

  ASSERT_EQ(publish(dir.path(), "2025-05-10", 1, 1, replacing).code, EXIT_OK);
  const json manifest = manifest_of(dir);
  // Entries 0 and 2 are easy and hard, by the order of bands within a day. The hard puzzle ends
  // with the revision it had before the edit, as its generated form is the same again.
  EXPECT_EQ(manifest["levels"][0]["rev"], "hand-stamped-1");
  EXPECT_EQ(manifest["levels"][2]["rev"], hard_rev);
  EXPECT_EQ(*puzzle::parse_level_file(dir.read("levels/2025-05-10-hard.json"))->rev, hard_rev);
}

TEST(Publish, ManifestIsTheUnionOfWhatTheFolderHoldsAndTheNewDays) {
  test::TempDir dir;
  ASSERT_EQ(publish(dir.path(), "2025-01-02", 1).code, EXIT_OK);
  json manifest = manifest_of(dir);
  // An older hand-made entry with a key of its own, and entries no client may use.
  manifest["levels"].push_back({{"id", "2024-12-31-special"},
                                {"date", "2024-12-31"},
                                {"band", "bonus"},
                                {"title", "Old year"},
                                {"author", "ann"}});
  // One id climbs out of the levels folder, and the next entry is a bare number with no id at all;
  // these are the two the run reports dropping.
  manifest["levels"].push_back({{"id", "../../game_save"}, {"date", "2025-01-01"}});
  manifest["levels"].push_back(7);
  dir.write("manifest.json", manifest.dump());

  const PublishRun run = publish(dir.path(), "2025-01-01", 1);
  ASSERT_EQ(run.code, EXIT_OK) << run.err;
  EXPECT_NE(run.err.find("dropping 2"), std::string::npos) << run.err;
  const json merged = manifest_of(dir);
  // Entries come out by date, although 2 January was published before 1 January. The 2024 entry
  // stays even though the folder has no level file for it.
  EXPECT_EQ(ids_of(merged),
            (std::vector<std::string>{"2024-12-31-special", "2025-01-01-easy", "2025-01-01-medium",
                                      "2025-01-01-hard", "2025-01-02-easy", "2025-01-02-medium",
                                      "2025-01-02-hard"}));
  EXPECT_EQ(merged["levels"][0]["author"], "ann");
}

TEST(Publish, DaysTheManifestListsStayAsTheyAreUnlessReplaced) {
  test::TempDir dir;
  ASSERT_EQ(publish(dir.path(), "2025-07-01", 1).code, EXIT_OK);
  // A puzzle players have rated is not swapped for another under its id, even once edited.
  auto easy = puzzle::parse_level_file(dir.read("levels/2025-07-01-easy.json"));
  ASSERT_TRUE(easy && easy->polyominos && !easy->polyominos->empty());
  easy->polyominos->front().color = puzzle::Rgb{9, 9, 9};
  const std::string edited = puzzle::write_level_file(*easy);
  dir.write("levels/2025-07-01-easy.json", edited);
  const std::string manifest = dir.read("manifest.json");
  // Replacing is off and two days are asked for: 1 July is already listed and must stay, 2 July is
  // new, which makes the six entries checked below.
  const PublishRun kept = publish(dir.path(), "2025-07-01", 2);
  ASSERT_EQ(kept.code, EXIT_OK) << kept.err;
  EXPECT_NE(kept.out.find("2025-07-01-easy: kept as published"), std::string::npos) << kept.out;
  EXPECT_EQ(dir.read("levels/2025-07-01-easy.json"), edited);
  const json merged = manifest_of(dir);
  ASSERT_EQ(merged["levels"].size(), 6u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(merged["levels"][i], json::parse(manifest)["levels"][i]);
  ASSERT_EQ(publish(dir.path(), "2025-07-01", 1, 1, replacing).code, EXIT_OK);
  EXPECT_NE(dir.read("levels/2025-07-01-easy.json"), edited);
}

// The board of a level file turned a quarter, mirrored, renumbered and recoloured: the same
// puzzle to a player.
std::string disguised(const std::string& level_text) {
  auto level = puzzle::parse_level_file(level_text);
  EXPECT_TRUE(level && level->polyominos && level->grid_size);
  const int n = *level->grid_size;
  int id = 40;
  for (puzzle::LevelPiece& p : *level->polyominos) {
    // A cell at (x, y) goes to (y, n - 1 - x): with n = 5, (1, 2) becomes (2, 3) and the corner
    // (0, 0) becomes (0, 4). The new cell is built before it is assigned, so both old coordinates
    // are still there to read.
    for (Cell& c : p.tiles)
      c = {c.y, n - 1 - c.x};
    // Ids count down from 40, so pieces that were numbered upwards are now in the opposite order;
    // a piece without an id stays without.
    if (p.poly_id)
      p.poly_id = id--;
    p.color = puzzle::Rgb{1, 2, 3};
  }
  level->rev.reset();
  return puzzle::write_level_file(*level);
}

TEST(Publish, PassesOverPuzzlesTheManifestOrTheCampaignHoldsInAnyDisguise) {
  test::TempDir plain;
  ASSERT_EQ(publish(plain.path(), "2025-08-08", 1).code, EXIT_OK);
  const std::string easy = plain.read("levels/2025-08-08-easy.json");
  const std::string hard = plain.read("levels/2025-08-08-hard.json");

  // The easy puzzle among the campaign's levels, the hard one published for another day.
  test::TempDir campaign;
  campaign.write("level_1.json", disguised(easy));
  test::TempDir dir;
  dir.write("levels/2020-01-01-hard.json", disguised(hard));
  dir.write("manifest.json",
            json{{"levels", {{{"id", "2020-01-01-hard"}, {"date", "2020-01-01"}}}}}.dump());
  const PublishRun run = publish(dir.path(), "2025-08-08", 1, 1,
                                 [&](PublishOptions& o) { o.campaign = campaign.path(); });
  ASSERT_EQ(run.code, EXIT_OK) << run.err;
  auto form = [](const std::string& text) {
    return puzzle::canonical_form(*puzzle::read_level_board(text));
  };
  // Checks the disguise itself: if the forms differed here, the inequalities below would hold
  // without any puzzle having been passed over.
  ASSERT_EQ(form(campaign.read("level_1.json")), form(easy));
  EXPECT_NE(form(dir.read("levels/2025-08-08-easy.json")), form(easy));
  EXPECT_NE(form(dir.read("levels/2025-08-08-hard.json")), form(hard));
  // The medium one repeats nothing and comes out as without the others.
  EXPECT_EQ(dir.read("levels/2025-08-08-medium.json"), plain.read("levels/2025-08-08-medium.json"));
  EXPECT_EQ(ids_of(manifest_of(dir)).front(), "2020-01-01-hard");

  // A campaign folder that cannot be read is a usage error.
  EXPECT_EQ(publish(dir.path(), "2025-08-09", 1, 1,
                    [&](PublishOptions& o) { o.campaign = campaign.path() / "missing"; })
                .code,
            EXIT_USAGE);
}

TEST(Publish, TheSameBytesWhateverTheNumberOfJobs) {
  test::TempDir one;
  test::TempDir four;
  ASSERT_EQ(publish(one.path(), "2026-03-30", 2, 5, [](PublishOptions& o) { o.jobs = 1; }).code,
            EXIT_OK);
  ASSERT_EQ(publish(four.path(), "2026-03-30", 2, 5, [](PublishOptions& o) { o.jobs = 4; }).code,
            EXIT_OK);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(one.path())) {
    if (!entry.is_regular_file())
      continue;
    const fs::path relative = fs::relative(entry.path(), one.path());
    EXPECT_EQ(four.read(relative.string()), one.read(relative.string())) << relative;
    ++files;
  }
  // One manifest, then 2 days of 3 bands with 2 files each, level and solution: 13. The fixed
  // count also keeps the loop from passing on an empty folder.
  EXPECT_EQ(files, 1 + 2 * 3 * 2);
}

TEST(Publish, ExitsOneNamingTheDayAndBandNoEscalationCouldMeet) {
  test::TempDir dir;
  const PublishRun run = publish(dir.path(), "2025-10-01", 1, 1, [](PublishOptions& o) {
    // Index 2 is the hard band. Few draws and climb steps let it give up soon, while easy and
    // medium keep their settings.
    o.bands[2].sizes = {3};  // no 3 x 3 board needs eight moves
    o.bands[2].draws = 5;
    o.bands[2].climb_steps = 5;
  });
  EXPECT_EQ(run.code, EXIT_FAILED);
  EXPECT_NE(run.err.find("2025-10-01-hard: no puzzle met the hard band"), std::string::npos)
      << run.err;
  // The failure of one band takes nothing from the others: both are in the manifest although the
  // exit code reports failure.
  EXPECT_EQ(ids_of(manifest_of(dir)),
            (std::vector<std::string>{"2025-10-01-easy", "2025-10-01-medium"}));
}

TEST(Publish, FromTodayStartsAtThisMachinesDate) {
  test::TempDir dir;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  ASSERT_EQ(publish(dir.path(), "today", 1).code, EXIT_OK);
  const std::vector<std::string> ids = ids_of(manifest_of(dir));
  ASSERT_EQ(ids.size(), 3u);
  for (const std::string& id : ids)
    EXPECT_EQ(id.substr(0, 10), today) << id;  // a run across midnight may fail here, once
}

TEST(Publish, RefusesBadRequestsWithTheUsageCodeAndWritesNothing) {
  test::TempDir dir;
  // 30 February, a two-digit year, a capital T and zero days are each refused, and the folder
  // named in the first request must not even be created.
  EXPECT_EQ(publish(dir.path() / "a", "2025-02-30", 1).code, EXIT_USAGE);
  EXPECT_EQ(publish(dir.path() / "b", "25-01-01", 1).code, EXIT_USAGE);
  EXPECT_EQ(publish(dir.path() / "b", "Today", 1).code, EXIT_USAGE);
  EXPECT_EQ(publish(dir.path() / "c", "2025-01-01", 0).code, EXIT_USAGE);
  EXPECT_FALSE(fs::exists(dir.path() / "a"));
  // A manifest that cannot be read is not replaced: that would drop what it lists.
  dir.write("feed/manifest.json", "{\"levels\": 3}");
  const PublishRun run = publish(dir.path() / "feed", "2025-01-01", 1);
  EXPECT_EQ(run.code, EXIT_USAGE);
  EXPECT_NE(run.err.find("manifest.json"), std::string::npos);
  EXPECT_EQ(dir.read("feed/manifest.json"), "{\"levels\": 3}");
  EXPECT_FALSE(dir.exists("feed/levels/2025-01-01-easy.json"));
}

}  // namespace
}  // namespace obb::feed
