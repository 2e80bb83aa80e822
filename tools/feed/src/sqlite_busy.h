// How a connection waits for a lock another one of ours holds. SQLite's own busy timeout sleeps in
// growing steps (up to 100 ms at a time), so a commit that meets a checkpoint's lock can sleep for
// tens of milliseconds after the lock is free; this one looks again every tenth of a millisecond at
// first, then every millisecond, and gives up after ten seconds.
#pragma once

#include <sqlite3.h>

namespace obb::feed {

void wait_briefly_when_busy(sqlite3* db);

}  // namespace obb::feed
