// Checkpoints of a SQLite file in WAL mode on a thread of their own, so that no commit waits for
// one. The writing connection turns its automatic checkpoints off and reports the WAL's length
// after each commit. Every CHECKPOINT_FRAMES new frames, a passive checkpoint copies the WAL into
// the database file while the writer goes on. Under unbroken load those never catch up with the
// writer, and the WAL starts over only once they have; so past RESTART_FRAMES a passive checkpoint
// copies what it can, then one that holds the writer off copies the little that is left and makes
// the next commit start the WAL again, which keeps it bounded.
#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace obb::feed {

class WalCheckpointer {
 public:
  static constexpr int CHECKPOINT_FRAMES = 1000;  // SQLite's own automatic threshold
  static constexpr int RESTART_FRAMES = 16000;    // 64 MB of 4 KiB pages

  WalCheckpointer() = default;
  // Unhooks the writer, then stops the thread and closes its connection.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Opens a connection of its own to `file` and takes over the checkpoints of `writer`, a
  // connection to the same file that outlives this object and commits only under `writer_lock`.
  bool start(const std::filesystem::path& file, sqlite3* writer, std::mutex& writer_lock,
             std::string& error);

 private:
  static int on_commit(void* self, sqlite3* db, const char* schema, int frames);
  void run();

  sqlite3* db_ = nullptr;
  sqlite3* writer_ = nullptr;
  std::mutex* writer_lock_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  int frames_ = 0;      // in the WAL after the last commit
  int backfilled_ = 0;  // of those, copied by the last checkpoint
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace obb::feed
