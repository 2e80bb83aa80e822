// Where ratings are kept: a SQLite file for one server, or a PostgreSQL database that many servers
// share. One row per device, level and timestamp: a retried post adds nothing. Every statement
// binds its values; none is built from the text of a rating.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rating.h"

namespace obb::feed {

struct StoredRating {
  Rating rating;
  bool known = false;  // the manifest listed the level when the rating arrived
};

struct LevelStats {
  long long count = 0;  // devices that rated the level
  double mean = 0.0;    // of each device's latest rating; 0 without ratings
};

// How the devices that rated one level rated it last: devices[r - 1] gave r stars, 1 <= r <= 5.
struct LevelRatings {
  std::string level;  // as stored: any text a client sent
  std::array<long long, 5> devices{};
};

class RatingStore {
 public:
  virtual ~RatingStore() = default;
  // How many commits may be under way at once: add() calls with different `writer` slots
  // (0 .. writers() - 1) may run at the same time, each slot on one thread at a time.
  virtual int writers() const = 0;
  // Commits the ratings in one transaction; once it returns true they survive a crash.
  virtual bool add(int writer, const std::vector<StoredRating>& ratings, std::string& error) = 0;
  // Safe to call from any thread.
  virtual std::optional<LevelStats> stats(const std::string& level, std::string& error) = 0;
  // Every level's latest ratings, ordered by level; a stored rating outside 1..5 is left out.
  // Safe to call from any thread.
  virtual std::optional<std::vector<LevelRatings>> latest_ratings(std::string& error) = 0;
};

// The file is created with its table when missing; it runs in WAL mode with synchronous=FULL.
std::unique_ptr<RatingStore> open_sqlite_store(const std::filesystem::path& file,
                                               std::string& error);
// `conninfo` is a libpq connection string or URL; the table is created when missing. Several
// connections commit at once, and the server's group commit lets them share a disk sync.
std::unique_ptr<RatingStore> open_postgres_store(const std::string& conninfo, std::string& error);

}  // namespace obb::feed
