// engine/src/core: input events in game pixels of the logical view, as the frame loop delivers
// them.
#pragma once

#include <string>
#include <variant>

#include "obb/types.h"

namespace obb {

struct TouchEvent {
  int index = 0;         // finger index
  bool pressed = false;  // true: down, false: up
  Vec2 position;
};
struct TouchMotionEvent {
  int index = 0;
  Vec2 position;
  Vec2 relative;
};
enum class MouseButton { Left = 1, Middle = 2, Right = 3, WheelUp = 4, WheelDown = 5 };
struct PointerButtonEvent {
  MouseButton button = MouseButton::Left;
  bool pressed = false;
  Vec2 position;
};
struct PointerMotionEvent {
  Vec2 position;
  Vec2 relative;
  bool left_held = false;
};
struct KeyEvent {
  std::string key;  // SDL key name: "Escape", "Space", "Up", "A", "F1", ...
  bool pressed = false;
  bool ctrl = false;
  bool shift = false;
  bool echo = false;  // key repeat
};

using InputEvent =
    std::variant<TouchEvent, TouchMotionEvent, PointerButtonEvent, PointerMotionEvent, KeyEvent>;

enum class AppNotice { Paused, Resumed, FocusLost, FocusGained };

}  // namespace obb
