// engine/src/automation: automation scripts: one command per line, `#` starts a comment. Parsing is
// pure; the runner (script_runner.h) plays the commands against the scene tree.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input_event.h"
#include "obb/types.h"

namespace obb {

namespace script {
inline constexpr int FRAMES_PER_SECOND = 60;
inline constexpr double DEFAULT_SWIPE_SECONDS = 0.2;
inline constexpr double SWIPE_CELLS = 1.6;  // how far `swipecell` drags
// The longest `wait` or swipe a line may ask for (a day): more would overflow the frame count.
inline constexpr double MAX_WAIT_SECONDS = 86400.0;

// `wait S` becomes Frames; coordinates are game pixels of the logical view.
struct Frames {
  int count = 0;
};
enum class TouchPhase { Tap, Press, Move, Release };
struct Touch {
  TouchPhase phase = TouchPhase::Tap;
  Vec2 at;
};
struct Swipe {
  Vec2 from;
  Vec2 to;
  int frames = 1;  // frames the moves are spread over
};
struct Click {
  Vec2 at;
};
struct TapCell {
  Cell cell;
};
struct SwipeCell {
  Cell cell;
  Cell direction;
};
struct Key {
  std::string name;  // canonical SDL key name ("Escape", "A", "F1")
};
struct Notice {
  AppNotice notice = AppNotice::Paused;
};
struct Screenshot {
  std::string path;
};
struct Dump {
  std::string path;
};
// Taps the topmost visible button whose node name or shown text is `target` (the rest of the
// line, inner spaces kept).
struct TapButton {
  std::string target;
};
// `netwait [S]`: frames at real-time pace until no HTTP request is in flight, at most S seconds.
inline constexpr double DEFAULT_NETWAIT_SECONDS = 20.0;
struct NetWait {
  double seconds = DEFAULT_NETWAIT_SECONDS;
};
struct Quit {};

using Command = std::variant<Frames, Touch, Swipe, Click, TapCell, SwipeCell, TapButton, Key,
                             Notice, Screenshot, Dump, NetWait, Quit>;

struct Line {
  int number = 0;  // 1-based line in the script file
  Command command;
};

// The commands of a script, or the first error as "script:LINE: message".
struct Parsed {
  std::vector<Line> lines;
  std::string error;
  bool ok() const { return error.empty(); }
};

Parsed parse(std::string_view text);

// Whole frames for `seconds`, rounded up (0.5 s -> 30 frames exactly).
int frames_for_seconds(double seconds);

// "script:LINE: message"
std::string error_at(int line, std::string_view message);

}  // namespace script

}  // namespace obb
