// Group commit: request threads hand their ratings to the writer threads (as many as the store
// lets commit at once). A free writer takes everything queued so far and commits it in a single
// transaction (one disk sync for many posts), then wakes the requests of that batch, and only
// those, with its outcome. A request answers 200 only after its rating is committed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rating_store.h"

namespace obb::feed {

class CommitQueue {
 public:
  explicit CommitQueue(RatingStore& store);
  // Commits what is queued, then stops the writers.
  ~CommitQueue();
  CommitQueue(const CommitQueue&) = delete;
  CommitQueue& operator=(const CommitQueue&) = delete;

  // Blocks until the rating is committed (true) or its transaction failed (false, with the
  // store's reason).
  bool commit(const StoredRating& rating, std::string& error);

 private:
  struct Batch {
    std::vector<StoredRating> ratings;
    bool done = false;
    bool ok = false;
    std::string error;
    std::condition_variable finished;  // its requests wait here
  };

  void run(int slot);

  static constexpr std::size_t MAX_BATCH = 256;

  RatingStore& store_;
  std::mutex mutex_;
  std::condition_variable wake_writer_;
  std::deque<std::shared_ptr<Batch>> batches_;  // the last one takes new ratings
  bool stopping_ = false;
  std::vector<std::thread> writers_;
};

}  // namespace obb::feed
