#include <sqlite3.h>

#include <ctime>
#include <mutex>

#include "latest_ratings.h"
#include "rating_store.h"
#include "sqlite_busy.h"
#include "wal_checkpointer.h"

namespace obb::feed {
namespace {

// The ratings live in one tree ordered as the statistics read them (a level's devices, each
// device's ratings by time); the same key makes a retried post add nothing. Each post then writes
// one tree instead of a table and two indexes. A file made with the older layout (a rowid table,
// its key on (device, level, ts) and an index on (level, device, ts)) serves the same statements.
constexpr const char* SCHEMA_SQLITE =
    "CREATE TABLE IF NOT EXISTS ratings ("
    " device TEXT NOT NULL, level TEXT NOT NULL, ts INTEGER NOT NULL, rating INTEGER NOT NULL,"
    " platform TEXT NOT NULL, app TEXT NOT NULL, known INTEGER NOT NULL, received INTEGER NOT NULL,"
    " PRIMARY KEY (level, device, ts)) WITHOUT ROWID;";

constexpr const char* INSERT =
    "INSERT INTO ratings (device, level, ts, rating, platform, app, known, received)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (device, level, ts) DO NOTHING";

constexpr const char* STATS_SQLITE =
    "SELECT COUNT(*), COALESCE(AVG(r.rating), 0) FROM ratings r WHERE r.level = ?1 AND r.ts ="
    " (SELECT MAX(ts) FROM ratings WHERE level = r.level AND device = r.device)";

// One connection with its lock; statements are prepared once.
class SqliteConnection {
 public:
  ~SqliteConnection() {
    for (sqlite3_stmt* s : {insert_, stats_, begin_, commit_, rollback_})
      sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  bool open(const std::filesystem::path& file, std::string& error) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      return fail(error);
    }
    wait_briefly_when_busy(db_);
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, SCHEMA_SQLITE, nullptr, nullptr, nullptr) != SQLITE_OK) {
      return fail(error);
    }
    return prepare(INSERT, insert_, error) && prepare(STATS_SQLITE, stats_, error) &&
           prepare("BEGIN IMMEDIATE", begin_, error) && prepare("COMMIT", commit_, error) &&
           prepare("ROLLBACK", rollback_, error);
  }

  bool add(const std::vector<StoredRating>& ratings, std::string& error) {
    const std::lock_guard lock(mutex_);
    if (!step(begin_))
      return fail(error);
    const auto now = static_cast<sqlite3_int64>(std::time(nullptr));
    for (const StoredRating& s : ratings) {
      const Rating& r = s.rating;
      sqlite3_bind_text(insert_, 1, r.device.data(), static_cast<int>(r.device.size()),
                        SQLITE_TRANSIENT);
      sqlite3_bind_text(insert_, 2, r.level.data(), static_cast<int>(r.level.size()),
                        SQLITE_TRANSIENT);
      sqlite3_bind_int64(insert_, 3, r.ts);
      sqlite3_bind_int(insert_, 4, r.rating);
      sqlite3_bind_text(insert_, 5, r.platform.data(), static_cast<int>(r.platform.size()),
                        SQLITE_TRANSIENT);
      sqlite3_bind_text(insert_, 6, r.app.data(), static_cast<int>(r.app.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(insert_, 7, s.known ? 1 : 0);
      sqlite3_bind_int64(insert_, 8, now);
      if (!step(insert_)) {
        fail(error);
        step(rollback_);
        return false;
      }
    }
    if (!step(commit_)) {
      fail(error);
      step(rollback_);
      return false;
    }
    return true;
  }

  std::optional<std::vector<LevelRatings>> latest_ratings(std::string& error) {
    const std::lock_guard lock(mutex_);
    sqlite3_stmt* stmt = nullptr;
    if (!prepare(LATEST_RATINGS_SQL, stmt, error))
      return std::nullopt;
    std::vector<LevelRatings> levels;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      const int bytes = sqlite3_column_bytes(stmt, 0);
      add_latest_ratings_row(levels, std::string(text != nullptr ? text : "", bytes),
                             sqlite3_column_int64(stmt, 1), sqlite3_column_int64(stmt, 2));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
      fail(error);
      return std::nullopt;
    }
    finish_latest_ratings(levels);
    return levels;
  }

  sqlite3* handle() const { return db_; }
  std::mutex& lock() { return mutex_; }

  std::optional<LevelStats> stats(const std::string& level, std::string& error) {
    const std::lock_guard lock(mutex_);
    sqlite3_bind_text(stats_, 1, level.data(), static_cast<int>(level.size()), SQLITE_TRANSIENT);
    std::optional<LevelStats> result;
    if (sqlite3_step(stats_) == SQLITE_ROW) {
      result = LevelStats{sqlite3_column_int64(stats_, 0), sqlite3_column_double(stats_, 1)};
    } else {
      fail(error);
    }
    sqlite3_reset(stats_);
    sqlite3_clear_bindings(stats_);
    return result;
  }

 private:
  bool prepare(const char* sql, sqlite3_stmt*& stmt, std::string& error) {
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
      return fail(error);
    return true;
  }
  // Runs a statement that returns no rows and makes it ready for the next use.
  static bool step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  }
  bool fail(std::string& error) const {
    error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* stats_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::mutex mutex_;
};

// A writing connection and a reading one, so that statistics never wait for a commit's sync,
// and the WAL's checkpoints on a third, so that no commit waits for one.
class SqliteStore : public RatingStore {
 public:
  bool open(const std::filesystem::path& file, std::string& error) {
    return writer_.open(file, error) && reader_.open(file, error) &&
           checkpointer_.start(file, writer_.handle(), writer_.lock(), error);
  }
  int writers() const override { return 1; }  // SQLite has one writer at a time
  bool add(int /*writer*/, const std::vector<StoredRating>& ratings, std::string& error) override {
    return writer_.add(ratings, error);
  }
  std::optional<LevelStats> stats(const std::string& level, std::string& error) override {
    return reader_.stats(level, error);
  }
  std::optional<std::vector<LevelRatings>> latest_ratings(std::string& error) override {
    return reader_.latest_ratings(error);
  }

 private:
  SqliteConnection writer_;
  SqliteConnection reader_;
  WalCheckpointer checkpointer_;  // goes first, while the writer is still open
};

}  // namespace

std::unique_ptr<RatingStore> open_sqlite_store(const std::filesystem::path& file,
                                               std::string& error) {
  auto store = std::make_unique<SqliteStore>();
  if (!store->open(file, error)) {
    error = file.string() + ": " + error;
    return nullptr;
  }
  return store;
}

}  // namespace obb::feed
