// What the scene tree keeps for one pending timer; Timer values point at it weakly.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/node.h"
#include "engine/object.h"

namespace obb {

struct TimerState {
  Handle<Node> owner;
  bool owned = false;  // an owner was given: the timer dies with it
  double deadline = 0.0;
  std::uint64_t seq = 0;  // creation order, for timers sharing a deadline
  std::function<void()> callback;
  bool active = true;
  const SceneTree* tree = nullptr;
};

}  // namespace obb
