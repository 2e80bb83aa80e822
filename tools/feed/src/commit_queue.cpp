/*
 * Gathers ratings from concurrent requests into shared store transactions. A call to commit
 * appends to the newest batch and sleeps; run, one thread per writer slot of the store, pops the
 * oldest batch, calls the store with the mutex released, then records the outcome under the mutex.
 * Requests arriving while all writers are busy therefore pile up in the batches still queued.
 */
#include "commit_queue.h"

namespace obb::feed {

CommitQueue::CommitQueue(RatingStore& store) : store_(store) {
  for (int slot = 0; slot < store_.writers(); ++slot)
    writers_.emplace_back([this, slot] { run(slot); });
}

CommitQueue::~CommitQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_writer_.notify_all();
  for (std::thread& writer : writers_)
    writer.join();
}

bool CommitQueue::commit(const StoredRating& rating, std::string& error) {
  std::unique_lock lock(mutex_);
  // Writers sleep only while no batch is queued: the request that queues one wakes one of them.
  if (batches_.empty() || batches_.back()->ratings.size() >= MAX_BATCH) {
    batches_.push_back(std::make_shared<Batch>());
    wake_writer_.notify_one();
  }
  // This shared pointer keeps the batch alive after a writer has popped it from the queue.
  const std::shared_ptr<Batch> batch = batches_.back();
  batch->ratings.push_back(rating);
  batch->finished.wait(lock, [&] { return batch->done; });
  if (!batch->ok)
    error = batch->error;
  return batch->ok;
}

void CommitQueue::run(int slot) {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_writer_.wait(lock, [&] { return stopping_ || !batches_.empty(); });
    if (batches_.empty())
      return;  // stopping, and nothing left to commit
    const std::shared_ptr<Batch> batch = batches_.front();
    // Once popped, the batch gains no more ratings, so it can be read below without the mutex.
    batches_.pop_front();
    lock.unlock();
    std::string error;
    const bool ok = store_.add(slot, batch->ratings, error);
    lock.lock();
    batch->done = true;
    batch->ok = ok;
    batch->error = error;
    batch->finished.notify_all();
  }
}

}  // namespace obb::feed
