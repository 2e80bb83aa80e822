// Group commit: request threads hand their ratings to one writer thread, which commits everything
// that arrived during the previous commit in a single transaction (one disk sync for many posts)
// and then wakes each request with its outcome. A request answers 200 only after its rating is
// committed.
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
  // Commits what is queued, then stops the writer.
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
  };

  void run();

  static constexpr std::size_t kMaxBatch = 256;

  RatingStore& store_;
  std::mutex mutex_;
  std::condition_variable wake_writer_;
  std::condition_variable wake_requests_;
  std::deque<std::shared_ptr<Batch>> batches_;  // the last one takes new ratings
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace obb::feed
