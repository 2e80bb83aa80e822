/*
 * Switches the desktop pointer between SDL's default cursor and a hand cursor that is created on
 * first need and freed with the object.
 */
#include "system_cursor.h"

#include "engine/scene_tree.h"
#include "engine/ui/gui.h"

namespace obb {

SystemCursor::~SystemCursor() {
  if (hand_) {
    // The hand may be the cursor on show, so it is replaced before it is freed.
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(hand_);
  }
}

void SystemCursor::follow(const SceneTree& tree) {
  const Gui* gui = Gui::find(tree);
  const CursorShape wanted = gui ? gui->cursor_shape() : CursorShape::Arrow;
  if (wanted == shown_)
    return;
  shown_ = wanted;
  if (wanted == CursorShape::PointingHand) {
    if (hand_ == nullptr)
      hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (hand_)
      SDL_SetCursor(hand_);
  } else {
    SDL_SetCursor(SDL_GetDefaultCursor());
  }
}

}  // namespace obb
