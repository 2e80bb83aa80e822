// What the screens (main menu, level select) ask of the controller that owns them: the scene's
// sound manager for the click, and the progress they show. The controller's level flow implements
// it. Each is nullptr while the scene has none, and the screen then skips what needs it.
#pragma once

#include "calls/sound_calls.h"

namespace obb {

class LevelManager;
class SaveManager;

class ScreenOwner {
 public:
  virtual ~ScreenOwner() = default;
  virtual SoundCalls* sounds() const = 0;
  virtual SaveManager* get_save_manager() const = 0;
  virtual LevelManager* get_level_manager() const = 0;
};

}  // namespace obb
