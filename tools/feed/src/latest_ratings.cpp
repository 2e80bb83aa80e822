/*
 * Folds rows of level, rating and device count into one tally per level, then sorts the tallies.
 */
#include "latest_ratings.h"

#include <algorithm>

namespace obb::feed {

void add_latest_ratings_row(std::vector<LevelRatings>& levels, std::string level, long long rating,
                            long long devices) {
  if (rating < 1 || rating > 5 || devices < 0)
    return;
  if (levels.empty() || levels.back().level != level)
    levels.push_back({std::move(level), {}});
  // Rating 1 counts at index 0 and rating 5 at index 4; a repeated pair adds up.
  levels.back().devices[static_cast<std::size_t>(rating - 1)] += devices;
}

void finish_latest_ratings(std::vector<LevelRatings>& levels) {
  std::sort(levels.begin(), levels.end(),
            [](const LevelRatings& a, const LevelRatings& b) { return a.level < b.level; });
}

}  // namespace obb::feed
