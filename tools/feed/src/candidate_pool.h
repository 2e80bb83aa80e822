// The first candidates of many feed puzzles, made side by side on worker threads. Each candidate
// depends only on its slot (day and band) and the feed's seed, so the results are the same for any
// number of threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "daily_puzzle.h"

namespace obb::feed {

struct PuzzleSlot {
  Date date;
  const BandSpec* band = nullptr;
};

// Attempt 0 of every slot, in slot order, stars by `model`, made on `jobs` threads (at least one)
// that take the slots in order. `done` is called with each finished slot's index, one call at a
// time.
std::vector<std::optional<DailyCandidate>> make_first_candidates(
    const std::vector<PuzzleSlot>& slots, std::uint64_t feed_seed,
    const puzzle::DifficultyModel& model, int jobs, const std::function<void(std::size_t)>& done);

}  // namespace obb::feed
