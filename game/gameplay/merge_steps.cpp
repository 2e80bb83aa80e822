/*
 * Keeps timed steps in a list that is pruned only when one is added or a piece's steps are
 * cancelled, so finished entries can linger.
 */
#include "gameplay/merge_steps.h"

#include <algorithm>

namespace obb {

void MergeSteps::add(Handle<Polyomino> first, Handle<Polyomino> second, Timer timer) {
  forget_finished();
  steps_.push_back({first, second, timer});
}

void MergeSteps::cancel_for(Handle<Polyomino> piece) {
  for (Step& step : steps_) {
    if (step.first == piece || step.second == piece)
      step.timer.cancel();
  }
  forget_finished();
}

bool MergeSteps::has_pending() const {
  // A non-empty list proves nothing, since its steps may all have finished.
  return std::any_of(steps_.begin(), steps_.end(),
                     [](const Step& s) { return s.timer.is_active(); });
}

void MergeSteps::forget_finished() {
  std::erase_if(steps_, [](const Step& s) { return !s.timer.is_active(); });
}

}  // namespace obb
