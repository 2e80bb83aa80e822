/*
 * Gathers lines in one string that a single thread swaps out and writes with the lock released.
 */
#include "line_log.h"

namespace obb::feed {

// writer_ is declared last, so the mutex, condition and buffer exist before its thread runs.
LineLog::LineLog(std::ostream& out) : out_(out), writer_([this] { run(); }) {}

LineLog::~LineLog() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, so the change cannot slip between the writer's check and its sleep.
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

void LineLog::write(const std::string& line) {
  bool was_empty = false;
  {
    const std::lock_guard lock(mutex_);
    was_empty = pending_.empty();
    pending_ += line;
    pending_ += '\n';
  }
  if (was_empty)
    wake_.notify_one();  // otherwise the writer is awake already
}

void LineLog::run() {
  std::string lines;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
    if (pending_.empty())
      return;  // stopping, and everything written
    lines.swap(pending_);
    lock.unlock();
    out_ << lines << std::flush;
    lines.clear();
    lock.lock();
  }
}

}  // namespace obb::feed
