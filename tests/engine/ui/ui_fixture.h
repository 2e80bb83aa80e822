// A scene tree with the packaged data of the build tree (for the fonts), a 720 x 1280 view, and
// the input a player makes: taps as touch plus primary-pointer events, as the backends send them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/files.h"
#include "engine/scene_tree.h"
#include "engine/ui/control.h"

namespace obb {
inline void PrintTo(const Rect2& r, std::ostream* os) {
  *os << "{(" << r.position.x << ", " << r.position.y << ") " << r.size.x << " x " << r.size.y
      << "}";
}
inline void PrintTo(const Vec2& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace obb

namespace obb::test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    files::set_data_root(std::string(OBB_BINARY_DIR) + "/data");
    tree.set_screen_size({720, 1280});
  }

  // Adds `control` under the root and lays everything out.
  template <class T>
  T* add(std::unique_ptr<T> control) {
    T* raw = tree.root()->add_child(std::move(control));
    frame();
    return raw;
  }
  void frame() { tree.frame(1.0 / 60.0); }

  void press(Vec2 at) {
    tree.push_input(TouchEvent{0, true, at});
    tree.push_input(PointerButtonEvent{MouseButton::Left, true, at});
    frame();
  }
  void move(Vec2 from, Vec2 to) {
    tree.push_input(TouchMotionEvent{0, to, to - from});
    tree.push_input(PointerMotionEvent{to, to - from, true});
    frame();
  }
  void release(Vec2 at) {
    tree.push_input(TouchEvent{0, false, at});
    tree.push_input(PointerButtonEvent{MouseButton::Left, false, at});
    frame();
  }
  void tap(Vec2 at) {
    press(at);
    release(at);
  }
  void hover(Vec2 at) {
    tree.push_input(PointerMotionEvent{at, {}, false});
    frame();
  }
  void wheel(Vec2 at, bool down) {
    tree.push_input(
        PointerButtonEvent{down ? MouseButton::WheelDown : MouseButton::WheelUp, true, at});
    frame();
  }

  SceneTree tree;
};

// A rect in view pixels, for comparing layouts.
inline Rect2 view_rect(const Control& c) {
  return {c.global_position(), c.size()};
}

}  // namespace obb::test
