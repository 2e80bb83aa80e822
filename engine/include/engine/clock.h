// engine/src/sdl: the time the frame loop runs on. Headless runs count whole frames of 1/60 s (an
// integer tick count; seconds are derived from it, never summed as floats, so a run replays
// exactly); the desktop reads the system's monotonic clock.
#pragma once

#include <cstdint>

namespace obb {

class Clock {
 public:
  static constexpr int TICKS_PER_SECOND = 60;

  // The process-wide clock.
  static Clock& main();

  // Switches to the virtual clock at tick 0 (headless runs); the real clock restarts at 0 too.
  void use_virtual(bool on);
  bool is_virtual() const { return virtual_; }

  // Virtual clock only: one more frame has passed.
  void advance_tick() { ++ticks_; }
  std::uint64_t ticks() const { return ticks_; }

  // Seconds since the clock started: ticks / 60 on the virtual clock.
  double now_seconds() const;

 private:
  Clock();

  bool virtual_ = false;
  std::uint64_t ticks_ = 0;
  std::uint64_t start_counter_ = 0;
};

}  // namespace obb
