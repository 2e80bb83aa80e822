/*
 * Plays a parsed script against the host, frame by frame, and stops at the first command that
 * fails. run walks the lines and execute sends each command to its handler; a handler returns an
 * empty string on success or a message that run prints with the line number. Input is pushed into
 * the scene tree and a frame is run after it, so one step gets its frame before the next is sent.
 * touch_at_ carries the last touch position from one command to the next.
 */
#include "engine/script_runner.h"

#include <chrono>
#include <thread>

#include "engine/cell_locator.h"
#include "engine/console.h"
#include "engine/dump.h"
#include "engine/http.h"
#include "engine/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/visible_buttons.h"
#include "obb/atomic_write.h"

namespace obb {

namespace {
// Gathers the lambdas' call operators in one object, so std::visit picks by command type and a
// command without a lambda does not compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (clang 14 builds the fuzz targets).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

int ScriptRunner::run(const script::Parsed& script) {
  if (!script.ok()) {
    console::print(script.error);
    return 1;
  }
  for (const script::Line& line : script.lines) {
    // A quit from the script or from the game ends the run early and still counts as success.
    if (quit_ || host_.tree().is_quit_requested())
      break;
    const std::string error = execute(line.command);
    if (!error.empty()) {
      console::print(script::error_at(line.number, error));
      return 1;
    }
  }
  return 0;
}

std::string ScriptRunner::execute(const script::Command& command) {
  return std::visit(
      Overloaded{
          [&](const script::Frames& c) -> std::string {
            frames(c.count);
            return "";
          },
          [&](const script::Touch& c) -> std::string {
            touch(c.phase, c.at);
            return "";
          },
          [&](const script::Swipe& c) -> std::string {
            swipe(c.from, c.to, c.frames);
            return "";
          },
          [&](const script::Click& c) -> std::string {
            click(c.at);
            return "";
          },
          [&](const script::TapCell& c) -> std::string {
            const auto at = CellLocator::center(c.cell);
            if (!at)
              return "tapcell: no board is shown";
            touch(script::TouchPhase::Tap, *at);
            return "";
          },
          [&](const script::SwipeCell& c) -> std::string {
            const auto from = CellLocator::center(c.cell);
            const auto next = CellLocator::center(c.cell + c.direction);
            if (!from || !next)
              return "swipecell: no board is shown";
            // With centres at x 100 and 140 the step is 40, so the drag ends 40 times SWIPE_CELLS
            // to the right of 100.
            const Vec2 to = *from + (*next - *from) * script::SWIPE_CELLS;
            swipe(*from, to, script::frames_for_seconds(script::DEFAULT_SWIPE_SECONDS));
            return "";
          },
          [&](const script::TapButton& c) -> std::string { return tap_button(c.target); },
          [&](const script::Key& c) -> std::string {
            key(c.name);
            return "";
          },
          [&](const script::Notice& c) -> std::string {
            host_.tree().push_notice(c.notice);
            frames(1);
            return "";
          },
          [&](const script::Screenshot& c) -> std::string {
            std::string error;
            if (!host_.screenshot(c.path, error))
              return "screenshot: " + error;
            return "";
          },
          [&](const script::Dump& c) -> std::string { return dump(c.path); },
          [&](const script::NetWait& c) -> std::string { return netwait(c.seconds); },
          [&](const script::Quit&) -> std::string {
            quit_ = true;
            return "";
          },
      },
      command);
}

void ScriptRunner::frames(int count) {
  // A quit requested during the wait cuts it short.
  for (int i = 0; i < count && !host_.tree().is_quit_requested(); ++i)
    host_.run_frame();
}

void ScriptRunner::touch(script::TouchPhase phase, Vec2 at) {
  SceneTree& tree = host_.tree();
  // A press goes out both as a touch and as a left mouse button, so code listening for either one
  // can react.
  const auto down = [&] {
    tree.push_input(TouchEvent{0, true, at});
    tree.push_input(PointerButtonEvent{MouseButton::Left, true, at});
    touch_at_ = at;
    frames(1);
  };
  const auto up = [&] {
    tree.push_input(TouchEvent{0, false, at});
    tree.push_input(PointerButtonEvent{MouseButton::Left, false, at});
    touch_at_ = at;
    frames(1);
  };
  switch (phase) {
    case script::TouchPhase::Tap:
      // down and up run a frame each, so a tap lasts two frames.
      down();
      up();
      break;
    case script::TouchPhase::Press:
      down();
      break;
    case script::TouchPhase::Move: {
      // Taken before touch_at_ is updated: a press at x 10 and a move to 25 give 15.
      const Vec2 relative = at - touch_at_;
      tree.push_input(TouchMotionEvent{0, at, relative});
      tree.push_input(PointerMotionEvent{at, relative, true});
      touch_at_ = at;
      frames(1);
      break;
    }
    case script::TouchPhase::Release:
      up();
      break;
  }
}

void ScriptRunner::swipe(Vec2 from, Vec2 to, int count) {
  touch(script::TouchPhase::Press, from);
  for (int i = 1; i <= count; ++i) {
    // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100; press and release add two
    // frames.
    touch(script::TouchPhase::Move, from + (to - from) * (static_cast<double>(i) / count));
  }
  touch(script::TouchPhase::Release, to);
}

void ScriptRunner::click(Vec2 at) {
  // A mouse moves to the point before it clicks; no touch events at all.
  SceneTree& tree = host_.tree();
  tree.push_input(PointerMotionEvent{at, {}, false});
  tree.push_input(PointerButtonEvent{MouseButton::Left, true, at});
  frames(1);
  tree.push_input(PointerButtonEvent{MouseButton::Left, false, at});
  frames(1);
}

std::string ScriptRunner::tap_button(const std::string& target) {
  for (const VisibleButton& b : visible_buttons(host_.tree())) {
    if (b.button->name() == target || b.text == target) {
      // The centre: position (10, 20) with size (100, 40) gives (60, 40). The loop returns right
      // after, as the frames of the tap may change the tree behind the list.
      touch(script::TouchPhase::Tap, b.rect.position + b.rect.size / 2.0);
      return "";
    }
  }
  return "tapbutton: no visible button named or showing '" + target + "'";
}

void ScriptRunner::key(const std::string& name) {
  SceneTree& tree = host_.tree();
  tree.push_input(KeyEvent{name, true});
  frames(1);
  tree.push_input(KeyEvent{name, false});
  frames(1);
}

// Network answers arrive in real time, so the frames run at real-time pace meanwhile: time-outs,
// which count frames, then mean what they say.
std::string ScriptRunner::netwait(double seconds) {
  using Clock = std::chrono::steady_clock;
  // Integer division: 60 frames a second give 16666 microseconds.
  const auto frame = std::chrono::microseconds(1000000 / script::FRAMES_PER_SECOND);
  const int limit = script::frames_for_seconds(seconds);
  auto next = Clock::now();
  for (int i = 0; HttpClient::shared().has_active_requests(); ++i) {
    // Reached only while requests are active, so answers that arrive within the limit succeed.
    if (i >= limit)
      return "netwait: HTTP requests still in flight after " + std::to_string(limit) + " frames";
    if (host_.tree().is_quit_requested())
      return "";
    // The deadline moves by a fixed step from the last deadline, not from now, so one slow frame
    // does not delay the later ones.
    next += frame;
    std::this_thread::sleep_until(next);
    host_.run_frame();
  }
  return "";
}

std::string ScriptRunner::dump(const std::string& path) {
  // The replace handler swaps invalid UTF-8 for a replacement character; the default would throw.
  const std::string text =
      DumpRegistry::build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (const std::error_code code = write_file_atomically(path, text + '\n'))
    return "dump: cannot write '" + path + "': " + code.message();
  return "";
}

}  // namespace obb
