/*
 * Shares the slots among the calling thread and its helpers through one atomic counter. Each index
 * is handed out once and each result goes to its own element of a vector sized beforehand, so only
 * the callback needs the lock.
 */
#include "candidate_pool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace obb::feed {

std::vector<std::optional<DailyCandidate>> make_first_candidates(
    const std::vector<PuzzleSlot>& slots, std::uint64_t feed_seed,
    const puzzle::DifficultyModel& model, int jobs, const std::function<void(std::size_t)>& done) {
  std::vector<std::optional<DailyCandidate>> made(slots.size());
  std::atomic<std::size_t> next{0};
  std::mutex report;
  auto work = [&] {
    for (std::size_t i = next++; i < slots.size(); i = next++) {
      made[i] = make_candidate(*slots[i].band, feed_seed, slots[i].date, 0, model);
      const std::lock_guard<std::mutex> lock(report);
      done(i);
    }
  };
  // At least one thread and no more than there are slots: 0 jobs count as 1, and 8 jobs for 3
  // slots give 3 threads.
  const std::size_t threads =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(1, jobs)), slots.size());
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread does a share itself.
  for (std::size_t t = 1; t < threads; ++t)
    workers.emplace_back(work);
  work();
  for (std::thread& w : workers)
    w.join();
  return made;
}

}  // namespace obb::feed
