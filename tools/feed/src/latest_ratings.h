// The query both stores run for RatingStore::latest_ratings, and the folding of its rows.
#pragma once

#include <string>
#include <vector>

#include "rating_store.h"

namespace obb::feed {

// Rows (level, rating, devices): each device's latest rating of each level, counted by value. The
// table's key (level, device, ts) serves the inner lookup.
inline constexpr const char* LATEST_RATINGS_SQL =
    "SELECT r.level, r.rating, COUNT(*) FROM ratings r WHERE r.ts ="
    " (SELECT MAX(ts) FROM ratings WHERE level = r.level AND device = r.device)"
    " GROUP BY r.level, r.rating ORDER BY r.level, r.rating";

// Adds one row, rows of a level coming one after another; a rating outside 1..5 is skipped.
void add_latest_ratings_row(std::vector<LevelRatings>& levels, std::string level, long long rating,
                            long long devices);

// Orders the levels by their text, byte for byte, whatever order the database's collation gave.
void finish_latest_ratings(std::vector<LevelRatings>& levels);

}  // namespace obb::feed
