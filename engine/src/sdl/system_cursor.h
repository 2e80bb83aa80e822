// The desktop pointer's shape, following the control under it (a pointing hand over a
// pressable label). Set only when it changes.
#pragma once

#include <SDL.h>

#include "engine/ui/control.h"

namespace obb {

class SceneTree;

class SystemCursor {
 public:
  SystemCursor() = default;
  ~SystemCursor();
  SystemCursor(const SystemCursor&) = delete;
  SystemCursor& operator=(const SystemCursor&) = delete;

  // Shows the shape the tree's GUI asks for.
  void follow(const SceneTree& tree);

 private:
  CursorShape shown_ = CursorShape::Arrow;
  SDL_Cursor* hand_ = nullptr;
};

}  // namespace obb
