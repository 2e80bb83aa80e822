// A feed's puzzles with their ratings, as `obb-feed calibrate` and `obb-feed report` read them:
// the manifest's entries in feed order, each with its devices' latest ratings from the store, and
// for each puzzle rated often enough to judge, its board and difficulty figures measured afresh
// from its level file. Ratings of ids the manifest does not list are only counted.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/difficulty.h"
#include "puzzle/level_file.h"
#include "rating_store.h"

namespace obb::feed {

// Where the ratings are: an SQLite file written by `obb-feed serve`, or a PostgreSQL database.
struct RatingSource {
  std::filesystem::path db;
  std::string postgres;
};

// Opens the store; empty with the reason when neither or both are given, the SQLite file is
// missing (it is never created here) or the store cannot be opened.
std::unique_ptr<RatingStore> open_rating_source(const RatingSource& source, std::string& error);

struct RatedPuzzle {
  std::string id;
  std::string date;
  std::string band;
  std::array<long long, 5> devices{};  // devices whose latest rating was 1..5
  // Measured when the puzzle has at least MIN_RATINGS ratings and its level file can be graded.
  std::optional<puzzle::DifficultyMetrics> metrics;
  puzzle::Board board;
  std::map<int, puzzle::Rgb> colors;  // piece id -> its colour in the level file

  long long ratings() const;
  double mean_rating() const;  // 1..5; 0 without ratings
};

struct FeedRatings {
  std::vector<RatedPuzzle> puzzles;  // the manifest's entries in its order
  long long unlisted = 0;            // latest ratings of ids the manifest does not list
  int ungraded = 0;                  // puzzles rated often enough whose level could not be graded
};

// Reads dir/manifest.json, the store's latest ratings and the level files under dir/levels; the
// figures are scored with `model`.
std::optional<FeedRatings> load_feed_ratings(const std::filesystem::path& dir, RatingStore& store,
                                             const puzzle::DifficultyModel& model,
                                             std::string& error);

}  // namespace obb::feed
