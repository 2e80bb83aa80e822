/*
 * Gives the engine its time in seconds, either from SDL's performance counter or, in virtual mode,
 * from a tick count.
 */
#include "engine/clock.h"

#include <SDL.h>

namespace obb {

Clock& Clock::main() {
  static Clock clock;
  return clock;
}

Clock::Clock() : start_counter_(SDL_GetPerformanceCounter()) {}

// Switching restarts time at zero in both modes.
void Clock::use_virtual(bool on) {
  virtual_ = on;
  ticks_ = 0;
  start_counter_ = SDL_GetPerformanceCounter();
}

double Clock::now_seconds() const {
  if (virtual_)
    return static_cast<double>(ticks_) / TICKS_PER_SECOND;
  const std::uint64_t elapsed = SDL_GetPerformanceCounter() - start_counter_;
  return static_cast<double>(elapsed) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace obb
