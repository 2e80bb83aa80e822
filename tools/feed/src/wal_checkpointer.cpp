#include "wal_checkpointer.h"

#include "sqlite_busy.h"

namespace obb::feed {

WalCheckpointer::~WalCheckpointer() {
  if (writer_ != nullptr) {
    sqlite3_wal_hook(writer_, nullptr, nullptr);
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  sqlite3_close(db_);
}

bool WalCheckpointer::start(const std::filesystem::path& file, sqlite3* writer,
                            std::mutex& writer_lock, std::string& error) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK ||
      sqlite3_exec(db_, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  wait_briefly_when_busy(db_);
  writer_ = writer;
  writer_lock_ = &writer_lock;
  thread_ = std::thread([this] { run(); });
  sqlite3_wal_hook(writer_, &WalCheckpointer::on_commit, this);  // no automatic checkpoints now
  return true;
}

// Runs on the writer's thread, after its commit and with its lock released.
int WalCheckpointer::on_commit(void* self, sqlite3*, const char*, int frames) {
  auto* c = static_cast<WalCheckpointer*>(self);
  bool due = false;
  {
    const std::lock_guard lock(c->mutex_);
    if (frames < c->frames_)
      c->backfilled_ = 0;  // the WAL started over
    c->frames_ = frames;
    due = frames - c->backfilled_ >= CHECKPOINT_FRAMES;
  }
  if (due)
    c->wake_.notify_one();
  return SQLITE_OK;
}

void WalCheckpointer::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || frames_ - backfilled_ >= CHECKPOINT_FRAMES; });
    if (stopping_)
      return;
    const int mode =
        frames_ >= RESTART_FRAMES ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE;
    lock.unlock();
    int log = 0;
    int copied = 0;
    std::unique_lock<std::mutex> writer;
    if (mode == SQLITE_CHECKPOINT_RESTART) {
      // Copied while the writer goes on, the bulk leaves only the last commits' frames for the
      // restart, which holds the writer off (on its own lock, so it resumes the moment this ends).
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied);
      writer = std::unique_lock(*writer_lock_);
    }
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &log, &copied);
    if (writer)
      writer.unlock();
    lock.lock();
    if (rc == SQLITE_OK && mode == SQLITE_CHECKPOINT_RESTART) {
      frames_ = 0;  // the next commit starts the WAL again
      backfilled_ = 0;
    } else if (rc == SQLITE_OK || rc == SQLITE_BUSY) {
      backfilled_ = copied;  // a busy checkpoint still copied what it could
    } else {
      backfilled_ = frames_;  // failed: try again once as many new frames have come
    }
  }
}

}  // namespace obb::feed
