#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "latest_ratings.h"
#include "rating_store.h"

namespace obb::feed {
namespace {

// Servers that start together may all create the table; the advisory lock lets one at a time.
// The key is ordered as the statistics read it (a level's devices, each device's ratings by
// time), so it serves them too and each post updates one index. A table made with the older
// layout (its key on (device, level, ts), and an index on (level, device, ts)) serves the same
// statements.
constexpr const char* SCHEMA_PG =
    "SELECT pg_advisory_lock(7244011);"
    "CREATE TABLE IF NOT EXISTS ratings ("
    " device text NOT NULL, level text NOT NULL, ts bigint NOT NULL, rating integer NOT NULL,"
    " platform text NOT NULL, app text NOT NULL, known boolean NOT NULL,"
    " received timestamptz NOT NULL DEFAULT now(), PRIMARY KEY (level, device, ts));"
    "SELECT pg_advisory_unlock(7244011);";

constexpr const char* STATS_PG =
    "SELECT COUNT(*), COALESCE(AVG(r.rating), 0)::float8 FROM ratings r WHERE r.level = $1 AND"
    " r.ts = (SELECT MAX(ts) FROM ratings WHERE level = r.level AND device = r.device)";

constexpr int COLUMNS = 7;

// The INSERT for `rows` ratings: only placeholders ($1, $2, ...) are written into the text.
std::string insert_sql(std::size_t rows) {
  std::string sql = "INSERT INTO ratings (device, level, ts, rating, platform, app, known) VALUES ";
  int n = 1;
  for (std::size_t i = 0; i < rows; ++i) {
    sql += i == 0 ? "(" : ", (";
    for (int c = 0; c < COLUMNS; ++c) {
      sql += (c == 0 ? "$" : ", $") + std::to_string(n++);
    }
    sql += ")";
  }
  return sql + " ON CONFLICT (device, level, ts) DO NOTHING";
}

class PgConnection {
 public:
  ~PgConnection() {
    if (conn_ != nullptr)
      PQfinish(conn_);
  }

  bool open(const std::string& conninfo, std::string& error) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK)
      return fail(error);
    return true;
  }

  bool exec(const char* sql, std::string& error) {
    const std::lock_guard lock(mutex_);
    PGresult* res = PQexec(conn_, sql);
    const bool ok =
        PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
    PQclear(res);
    return ok || fail(error);
  }

  // One statement: committed when it returns, with the server's default synchronous commit.
  bool insert(const std::vector<StoredRating>& ratings, std::string& error) {
    if (ratings.empty())
      return true;
    std::vector<std::string> values;
    values.reserve(ratings.size() * COLUMNS);
    for (const StoredRating& s : ratings) {
      const Rating& r = s.rating;
      values.insert(values.end(),
                    {r.device, r.level, std::to_string(r.ts), std::to_string(r.rating), r.platform,
                     r.app, s.known ? "true" : "false"});
    }
    std::vector<const char*> params;
    params.reserve(values.size());
    for (const std::string& v : values)
      params.push_back(v.c_str());
    const std::string sql = insert_sql(ratings.size());
    const std::lock_guard lock(mutex_);
    return run_params(sql.c_str(), params, PGRES_COMMAND_OK, nullptr, error);
  }

  std::optional<LevelStats> stats(const std::string& level, std::string& error) {
    const std::vector<const char*> params{level.c_str()};
    std::optional<LevelStats> result;
    const std::lock_guard lock(mutex_);
    run_params(STATS_PG, params, PGRES_TUPLES_OK, &result, error);
    return result;
  }

  std::optional<std::vector<LevelRatings>> latest_ratings(std::string& error) {
    const std::lock_guard lock(mutex_);
    for (int attempt = 0; attempt < 2; ++attempt) {
      PGresult* res = PQexec(conn_, LATEST_RATINGS_SQL);
      if (PQresultStatus(res) == PGRES_TUPLES_OK && PQnfields(res) == 3) {
        std::vector<LevelRatings> levels;
        for (int row = 0; row < PQntuples(res); ++row) {
          add_latest_ratings_row(levels,
                                 std::string(PQgetvalue(res, row, 0), PQgetlength(res, row, 0)),
                                 std::strtoll(PQgetvalue(res, row, 1), nullptr, 10),
                                 std::strtoll(PQgetvalue(res, row, 2), nullptr, 10));
        }
        PQclear(res);
        finish_latest_ratings(levels);
        return levels;
      }
      PQclear(res);
      if (PQstatus(conn_) == CONNECTION_OK)
        break;  // the statement itself failed
      PQreset(conn_);
    }
    fail(error);
    return std::nullopt;
  }

 private:
  // Runs the statement; once more after reconnecting when the connection had dropped.
  bool run_params(const char* sql, const std::vector<const char*>& params, ExecStatusType want,
                  std::optional<LevelStats>* stats, std::string& error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      PGresult* res = PQexecParams(conn_, sql, static_cast<int>(params.size()), nullptr,
                                   params.data(), nullptr, nullptr, 0);
      const bool ok = PQresultStatus(res) == want;
      if (ok && stats != nullptr && PQntuples(res) == 1) {
        *stats = LevelStats{std::strtoll(PQgetvalue(res, 0, 0), nullptr, 10),
                            std::strtod(PQgetvalue(res, 0, 1), nullptr)};
      }
      PQclear(res);
      if (ok)
        return true;
      if (PQstatus(conn_) == CONNECTION_OK)
        break;  // the statement itself failed
      PQreset(conn_);
    }
    return fail(error);
  }

  bool fail(std::string& error) const {
    error = conn_ != nullptr ? PQerrorMessage(conn_) : "out of memory";
    while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
      error.pop_back();
    return false;
  }

  PGconn* conn_ = nullptr;
  std::mutex mutex_;
};

// While one connection's commit waits for the disk sync, the other inserts the next batch, so a
// sync is always in progress under load. More connections make larger tails, not more posts: their
// inserts meet on the same index pages (measured with bench/feed: the p99 of a post at saturation
// was 2-4 ms with two, 8-11 ms with four or eight).
constexpr int WRITERS = 2;

class PostgresStore : public RatingStore {
 public:
  bool open(const std::string& conninfo, std::string& error) {
    for (int i = 0; i < WRITERS; ++i) {
      writers_.push_back(std::make_unique<PgConnection>());
      if (!writers_.back()->open(conninfo, error) ||
          (i == 0 && !writers_[0]->exec(SCHEMA_PG, error)))
        return false;
    }
    return reader_.open(conninfo, error);
  }
  int writers() const override { return WRITERS; }
  bool add(int writer, const std::vector<StoredRating>& ratings, std::string& error) override {
    return writers_[static_cast<std::size_t>(writer)]->insert(ratings, error);
  }
  std::optional<LevelStats> stats(const std::string& level, std::string& error) override {
    return reader_.stats(level, error);
  }
  std::optional<std::vector<LevelRatings>> latest_ratings(std::string& error) override {
    return reader_.latest_ratings(error);
  }

 private:
  std::vector<std::unique_ptr<PgConnection>> writers_;
  PgConnection reader_;
};

}  // namespace

std::unique_ptr<RatingStore> open_postgres_store(const std::string& conninfo, std::string& error) {
  auto store = std::make_unique<PostgresStore>();
  if (!store->open(conninfo, error))
    return nullptr;
  return store;
}

}  // namespace obb::feed
