// The level flow's keyboard commands. The handler sees key presses before any on-screen
// control. Commands of systems that do not exist yet in a scene do nothing there. The developer
// keys (F1 a new game without confirmation, F2 the save repaired, D and I the pieces' drawing, T
// the test pieces) answer only when the game was started with them (`dev_keys`).
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"

namespace obb {

namespace {
// The direction a key slides the selected piece in, or (0, 0).
Cell key_direction(const std::string& key) {
  if (key == "Up" || key == "W")
    return {0, -1};
  if (key == "Down" || key == "S")
    return {0, 1};
  if (key == "Left" || key == "A")
    return {-1, 0};
  if (key == "Right")
    return {1, 0};
  return {0, 0};
}

bool is_developer_key(std::string_view key) {
  static constexpr std::array<std::string_view, 5> KEYS{"F1", "F2", "D", "I", "T"};
  return std::find(KEYS.begin(), KEYS.end(), key) != KEYS.end();
}
}  // namespace

bool LevelFlow::handle_key(const KeyEvent& key) {
  if (!key.pressed || key.echo)
    return false;
  if (!gm_.dev_keys && is_developer_key(key.key))
    return false;
  bool handled = false;
  const bool undo_key = key.key == "U" || (key.key == "Z" && key.ctrl);
  if (undo_key && !gm_.is_splash_screen) {
    gm_.undo_last_move();
    handled = true;
  } else if (key.key == "Escape") {
    // An open overlay closes first (menu_flow.cpp); with nothing open the app quits.
    if (!close_top_overlay() && gm_.tree() != nullptr)
      gm_.tree()->quit();
    handled = true;
  } else if (key.key == "M") {
    show_main_menu();
    handled = true;
  } else if (key.key == "Space") {
    gm_.input_.deselect();
    handled = true;
  } else if (key.key == "D") {
    toggle_debug_rendering();
    handled = true;
  } else if (key.key == "I") {
    toggle_inset_rendering();
    handled = true;
  } else if (key.key == "T") {
    // A new board: an undo into the old one would make its pieces again, barriers as movables.
    gm_.clear_level();
    gm_.move_history.clear();
    gm_.create_test_pieces();
    refresh_buttons();
    handled = true;
  } else if (handle_level_key(key.key)) {  // N, P, R, F1, F2 (level_flow.cpp)
    handled = true;
  }
  if (gm_.is_splash_screen)
    return handled;
  const Cell direction = key_direction(key.key);
  if (direction == Cell{0, 0})
    return handled;
  Polyomino* s = gm_.selected_polyomino().get();
  if (s != nullptr && !s->is_sliding && !s->is_merging)
    s->attempt_slide(direction);
  return true;
}

void LevelFlow::toggle_debug_rendering() {
  for (const Handle<Polyomino>& h : gm_.polyominoes) {
    if (Polyomino* p = h.get()) {
      p->look.debug_rendering = !p->look.debug_rendering;
      p->queue_redraw();
    }
  }
}

void LevelFlow::toggle_inset_rendering() {
  gm_.enable_inset_rendering = !gm_.enable_inset_rendering;
  for (const Handle<Polyomino>& h : gm_.polyominoes) {
    Polyomino* p = h.get();
    if (p == nullptr || !p->is_movable())
      continue;
    p->look.use_inset_rendering = gm_.enable_inset_rendering;
    p->inset_distance = gm_.inset_distance;
    p->queue_redraw();
  }
}

}  // namespace obb
