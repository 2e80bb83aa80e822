/*
 * Joins a feed's manifest with the stored ratings and measures the puzzles that have enough of
 * them. load_feed_ratings indexes the store's counts by id, walks the manifest entries while
 * taking their counts out of that index, and calls grade to load and search a level file. An
 * unreadable manifest or store ends the load with a reason, while a level that cannot be graded
 * only adds to a count.
 */
#include "feed_ratings.h"

#include <numeric>

#include "atomic_file.h"
#include "difficulty_fit.h"
#include "level_input.h"
#include "manifest.h"
#include "puzzle/search.h"

namespace obb::feed {
namespace {

namespace fs = std::filesystem;

// Feed puzzles are small: every board they reach fits well within this.
constexpr std::size_t MAX_STATES = 1'000'000;

// Loads and grades the level file; false when it cannot be read or searched.
bool grade(const fs::path& path, const puzzle::DifficultyModel& model, RatedPuzzle& puzzle) {
  std::string error;
  const std::optional<levels::LoadedLevel> level = levels::load_level(path, error);
  if (!level || !puzzle::search_refusal(level->board).empty())
    return false;
  puzzle::SearchLimits limits;
  limits.max_states = MAX_STATES;
  // The search runs past the first solution and records edges, since the graph is what
  // measure_difficulty works from.
  limits.stop_at_solution = false;
  limits.record_edges = true;
  puzzle::SearchGraph graph;
  if (!puzzle::search(level->board, limits, graph))
    return false;
  // The puzzle is written only after the last check that can fail, so a false return leaves its
  // metrics empty.
  puzzle.metrics = puzzle::measure_difficulty(graph, model);
  puzzle.board = level->board;
  for (const puzzle::LevelPiece& p :
       level->file.polyominos.value_or(std::vector<puzzle::LevelPiece>{})) {
    if (p.poly_id && p.color)
      puzzle.colors[*p.poly_id] = *p.color;
  }
  return true;
}

}  // namespace

std::unique_ptr<RatingStore> open_rating_source(const RatingSource& source, std::string& error) {
  // The two are equal when both are empty or both are set, so one test refuses either case.
  if (source.db.empty() == source.postgres.empty()) {
    error = "give the ratings as --db FILE or --postgres CONNINFO";
    return nullptr;
  }
  if (!source.postgres.empty())
    return open_postgres_store(source.postgres, error);
  std::error_code ec;
  if (!fs::is_regular_file(source.db, ec)) {
    error = source.db.string() + " is not a ratings file";
    return nullptr;
  }
  return open_sqlite_store(source.db, error);
}

long long RatedPuzzle::ratings() const {
  return std::accumulate(devices.begin(), devices.end(), 0LL);
}

double RatedPuzzle::mean_rating() const {
  const long long n = ratings();
  if (n == 0)
    return 0.0;
  double sum = 0.0;
  // Index r holds the devices that rated r + 1: counts of 1, 0, 0, 0, 3 give (1 * 1 + 3 * 5) / 4 =
  // 4.0.
  for (std::size_t r = 0; r < devices.size(); ++r)
    sum += static_cast<double>(devices[r]) * static_cast<double>(r + 1);
  return sum / static_cast<double>(n);
}

std::optional<FeedRatings> load_feed_ratings(const fs::path& dir, RatingStore& store,
                                             const puzzle::DifficultyModel& model,
                                             std::string& error) {
  const fs::path manifest_path = dir / "manifest.json";
  const std::optional<std::string> text = read_text(manifest_path);
  if (!text) {
    error = manifest_path.string() + " cannot be read";
    return std::nullopt;
  }
  std::string why;
  std::optional<Manifest> manifest = parse_manifest(*text, why);
  if (!manifest) {
    error = manifest_path.string() + ": " + why;
    return std::nullopt;
  }
  std::optional<std::vector<LevelRatings>> stored = store.latest_ratings(why);
  if (!stored) {
    error = "cannot read the ratings: " + why;
    return std::nullopt;
  }
  std::map<std::string, std::array<long long, 5>> by_id;
  for (LevelRatings& r : *stored)
    by_id.emplace(std::move(r.level), r.devices);
  FeedRatings feed;
  for (const nlohmann::json& entry : manifest->entries) {
    RatedPuzzle p;
    p.id = puzzle::manifest_entry_id(entry);
    if (p.id.empty())
      continue;
    p.date = puzzle::manifest_entry_text(entry, "date");
    p.band = puzzle::manifest_entry_text(entry, "band");
    const auto found = by_id.find(p.id);
    if (found != by_id.end()) {
      p.devices = found->second;
      // Removing matched ids leaves just the unlisted ones for the sum after the loop.
      by_id.erase(found);
    }
    // The count is tested first, so a puzzle with too few ratings has no file loaded and is not
    // counted as ungraded. One that fails grading still joins the list, without metrics.
    if (p.ratings() >= MIN_RATINGS && !grade(dir / "levels" / (p.id + ".json"), model, p))
      ++feed.ungraded;
    feed.puzzles.push_back(std::move(p));
  }
  for (const auto& [id, devices] : by_id)
    feed.unlisted += std::accumulate(devices.begin(), devices.end(), 0LL);
  return feed;
}

}  // namespace obb::feed
