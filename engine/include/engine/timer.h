// engine/src/core: A one-shot timer, as the game holds it: a small value that can cancel the timer
// and ask whether it is still pending. The scene tree owns the timer itself; it fires once, in the
// first frame whose time reaches its deadline, unless cancelled or its owner node is gone by then.
#pragma once

#include <memory>

namespace obb {

struct TimerState;

class Timer {
 public:
  Timer() = default;
  explicit Timer(std::weak_ptr<TimerState> state) : state_(std::move(state)) {}

  bool is_active() const;  // still waiting to fire
  void cancel();
  double time_left() const;  // seconds until the deadline; 0 when inactive

 private:
  std::weak_ptr<TimerState> state_;
};

}  // namespace obb
