#include "commit_queue.h"

namespace obb::feed {

CommitQueue::CommitQueue(RatingStore& store) : store_(store), writer_([this] { run(); }) {}

CommitQueue::~CommitQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_writer_.notify_one();
  writer_.join();
}

bool CommitQueue::commit(const StoredRating& rating, std::string& error) {
  std::unique_lock lock(mutex_);
  if (batches_.empty() || batches_.back()->ratings.size() >= kMaxBatch)
    batches_.push_back(std::make_shared<Batch>());
  const std::shared_ptr<Batch> batch = batches_.back();
  batch->ratings.push_back(rating);
  wake_writer_.notify_one();
  wake_requests_.wait(lock, [&] { return batch->done; });
  if (!batch->ok)
    error = batch->error;
  return batch->ok;
}

void CommitQueue::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_writer_.wait(lock, [&] { return stopping_ || !batches_.empty(); });
    if (batches_.empty())
      return;  // stopping, and nothing left to commit
    const std::shared_ptr<Batch> batch = batches_.front();
    batches_.pop_front();
    lock.unlock();
    std::string error;
    const bool ok = store_.add(batch->ratings, error);
    lock.lock();
    batch->done = true;
    batch->ok = ok;
    batch->error = error;
    wake_requests_.notify_all();
  }
}

}  // namespace obb::feed
