/*
 * Turns SDL events into input events and notices pushed to the scene tree, with positions
 * converted to game coordinates. What the window itself must act on (quit, resize, redraw) goes
 * back in the Outcome instead. Finger indices, the last primary position and the minimised flag
 * persist between calls, so events have to be passed in the order they arrived.
 */
#include "event_translator.h"

#include "engine/scene_tree.h"

namespace obb {

// Stops SDL from making mouse events out of touches and the reverse. translate() already sends
// finger 0 as the left button, so a tap would otherwise count twice.
void EventTranslator::configure_hints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Maps SDL's finger id to a small index that stays fixed while the finger is down. An unknown
// finger gives -1 unless allocate is set.
int EventTranslator::finger_index(SDL_FingerID id, bool allocate) {
  if (auto it = fingers_.find(id); it != fingers_.end())
    return it->second;
  if (!allocate)
    return -1;
  // The lowest free index, so the next finger down after all are lifted is finger 0 again.
  int index = 0;
  bool taken = true;
  // One pass isn't enough, since the map may list indices in any order. With 1 listed before 0,
  // the first pass moves index from 0 to 1, the second to 2, and the third finds no clash.
  while (taken) {
    taken = false;
    for (const auto& [finger, used] : fingers_) {
      if (used == index) {
        ++index;
        taken = true;
      }
    }
  }
  fingers_[id] = index;
  return index;
}

EventTranslator::Outcome EventTranslator::translate(const SDL_Event& event, const LogicalView& view,
                                                    int window_w, int window_h, SceneTree& tree) {
  Outcome outcome;
  const auto game_point = [&](double x, double y) { return view.to_game({x, y}); };
  switch (event.type) {
    case SDL_QUIT:
      outcome.quit = true;
      break;
    case SDL_WINDOWEVENT:
      window_event(event.window, tree, outcome);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      tree.push_notice(AppNotice::Paused);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      tree.push_notice(AppNotice::Resumed);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      const bool down = event.type == SDL_FINGERDOWN;
      // Only a press may allocate, so the release of a finger not seen going down is dropped.
      const int index = finger_index(event.tfinger.fingerId, down);
      if (index < 0)
        break;
      if (!down)
        fingers_.erase(event.tfinger.fingerId);
      // SDL gives touch positions as fractions of the window: 0.5 in a window 800 wide is 400.
      const Vec2 at = game_point(event.tfinger.x * window_w, event.tfinger.y * window_h);
      tree.push_input(TouchEvent{index, down, at});
      // The first finger also acts as the left mouse button, so code that handles only the pointer
      // works with touch.
      if (index == 0) {
        tree.push_input(PointerButtonEvent{MouseButton::Left, down, at});
        last_primary_ = at;
      }
      break;
    }
    case SDL_FINGERMOTION: {
      const int index = finger_index(event.tfinger.fingerId, false);
      if (index < 0)
        break;
      const Vec2 at = game_point(event.tfinger.x * window_w, event.tfinger.y * window_h);
      // Both ends are converted before subtracting, so the movement comes out in game units.
      const Vec2 before = game_point((event.tfinger.x - event.tfinger.dx) * window_w,
                                     (event.tfinger.y - event.tfinger.dy) * window_h);
      const Vec2 relative = at - before;
      tree.push_input(TouchMotionEvent{index, at, relative});
      if (index == 0) {
        // Measured from the last position sent for finger 0, so successive pointer movements add
        // up without gaps. The finger is down, hence the button flag is true.
        tree.push_input(PointerMotionEvent{at, at - last_primary_, true});
        last_primary_ = at;
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID)
        break;
      const int b = event.button.button;
      if (b != SDL_BUTTON_LEFT && b != SDL_BUTTON_MIDDLE && b != SDL_BUTTON_RIGHT)
        break;
      // The cast needs MouseButton to use SDL's numbers for these three buttons.
      tree.push_input(PointerButtonEvent{static_cast<MouseButton>(b),
                                         event.type == SDL_MOUSEBUTTONDOWN,
                                         game_point(event.button.x, event.button.y)});
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID)
        break;
      const Vec2 at = game_point(event.motion.x, event.motion.y);
      const Vec2 before =
          game_point(event.motion.x - event.motion.xrel, event.motion.y - event.motion.yrel);
      tree.push_input(
          PointerMotionEvent{at, at - before, (event.motion.state & SDL_BUTTON_LMASK) != 0});
      break;
    }
    case SDL_MOUSEWHEEL: {
      // Purely horizontal scrolling is ignored.
      if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0)
        break;
      int x = 0;
      int y = 0;
      SDL_GetMouseState(&x, &y);
      const MouseButton button = event.wheel.y > 0 ? MouseButton::WheelUp : MouseButton::WheelDown;
      const Vec2 at = game_point(x, y);
      // One press and release per event, whatever its size: a wheel.y of 3 still gives a single
      // click.
      tree.push_input(PointerButtonEvent{button, true, at});
      tree.push_input(PointerButtonEvent{button, false, at});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keymod mods = static_cast<SDL_Keymod>(event.key.keysym.mod);
      tree.push_input(KeyEvent{SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                               (mods & KMOD_CTRL) != 0, (mods & KMOD_SHIFT) != 0,
                               event.key.repeat != 0});
      break;
    }
    default:
      break;
  }
  return outcome;
}

void EventTranslator::window_event(const SDL_WindowEvent& event, SceneTree& tree,
                                   Outcome& outcome) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A new size also needs a redraw, so both flags are set.
      outcome.resized = true;
      outcome.exposed = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
      outcome.exposed = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      tree.push_notice(AppNotice::FocusGained);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      tree.push_notice(AppNotice::FocusLost);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // A minimised desktop window is the desktop's "in the background".
      if (!minimized_)
        tree.push_notice(AppNotice::Paused);
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
      // SDL also sends RESTORED when a window leaves the maximised state, so Resumed is sent only
      // if a Paused went before it.
      if (minimized_)
        tree.push_notice(AppNotice::Resumed);
      minimized_ = false;
      outcome.exposed = true;
      break;
    default:
      break;
  }
}

}  // namespace obb
