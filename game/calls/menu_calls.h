// What the gameplay asks of the main menu, and the choices the menu announces. The menu only
// announces; the controller carries the choices out.
#pragma once

#include "calls/overlay_calls.h"
#include "calls/screen_owner.h"
#include "engine/signal.h"

namespace obb {

class MenuCalls : public OverlayCalls {
 public:
  virtual ~MenuCalls() = default;
  // Remembers the controller that owns the screen.
  virtual void initialize(ScreenOwner* controller) = 0;
  virtual void show_menu() = 0;
  virtual void hide_menu() = 0;
  virtual bool menu_open() const = 0;

  Signal<> tutorial_requested;
  Signal<> level_select_requested;
  Signal<> feed_requested;
  Signal<> new_game_requested;  // after the confirmation
};

}  // namespace obb
