/*
 * Timer values reach the scene tree's entry through a weak pointer, so once that entry is gone a
 * timer reads as inactive with zero time left.
 */
#include "engine/timer.h"

#include <algorithm>

#include "engine/scene_tree.h"
#include "timer_state.h"

namespace obb {

bool Timer::is_active() const {
  const auto state = state_.lock();
  return state && state->active && (!state->owned || state->owner.alive());
}

void Timer::cancel() {
  if (const auto state = state_.lock())
    state->active = false;
}

double Timer::time_left() const {
  if (!is_active())
    return 0.0;
  const auto state = state_.lock();
  // A deadline just passed reads as zero: deadline 5.0 at tree time 5.2 gives 0.0, not -0.2.
  return std::max(0.0, state->deadline - state->tree->time_seconds());
}

}  // namespace obb
