// What the gameplay asks of the level select screen, and the level it announces.
#pragma once

#include "calls/overlay_calls.h"
#include "calls/screen_owner.h"
#include "engine/signal.h"

namespace obb {

class LevelSelectCalls : public OverlayCalls {
 public:
  virtual ~LevelSelectCalls() = default;
  // Remembers the controller that owns the screen.
  virtual void initialize(ScreenOwner* controller) = 0;
  virtual void show_level_select() = 0;
  virtual void hide_level_select() = 0;
  virtual bool level_select_shown() const = 0;

  Signal<int> level_selected;  // an unlocked campaign level was chosen
};

}  // namespace obb
