#include "sqlite_busy.h"

#include <chrono>
#include <thread>

namespace obb::feed {
namespace {

constexpr int SHORT_TRIES = 1000;              // 0.1 ms apart: the first tenth of a second
constexpr int ALL_TRIES = SHORT_TRIES + 9900;  // then 1 ms apart, to ten seconds in all

int on_busy(void*, int tries) {
  if (tries >= ALL_TRIES)
    return 0;  // give up: the statement fails with SQLITE_BUSY
  std::this_thread::sleep_for(tries < SHORT_TRIES ? std::chrono::microseconds(100)
                                                  : std::chrono::microseconds(1000));
  return 1;
}

}  // namespace

void wait_briefly_when_busy(sqlite3* db) {
  sqlite3_busy_handler(db, &on_busy, nullptr);
}

}  // namespace obb::feed
