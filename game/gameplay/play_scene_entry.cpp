// Entering and leaving a scene rooted in a GameManager: the board and the systems it finds among
// its children, the keyboard handler, the first level one frame after entering the play scene, and
// the gameplay's sections of the automation dump.
#include <nlohmann/json.hpp>

#include "board/grid.h"
#include "engine/dump.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"

namespace obb {

namespace {
// Cells (2, 3) and (2, 4) become [[2,3],[2,4]]. Starting from an array makes an empty list come
// out as [] and not null.
nlohmann::json cells_json(const std::vector<Cell>& cells) {
  nlohmann::json out = nlohmann::json::array();
  for (const Cell& c : cells)
    out.push_back({c.x, c.y});
  return out;
}
}  // namespace

void GameManager::enter_tree() {
  grid = get_node_as<Grid>("Grid");
  if (tree() != nullptr) {
    tree()->set_key_handler([this](const KeyEvent& key) { return handle_key(key); });
  }
  register_dump_sections();
  if (!is_splash_screen)
    call_next_frame([this] { start_play_scene(); });
}

void GameManager::exit_tree() {
  // The handler holds a pointer to this controller, so it must go when the controller leaves the
  // tree.
  if (tree() != nullptr)
    tree()->set_key_handler({});
  unregister_dump_sections();
}

// The child lookups come first, so the handles are set before the setup calls run. The UI update
// is deferred until the level load has returned.
void GameManager::start_play_scene() {
  ui = find_child("UI");
  level_manager = get_node_as<LevelManager>("LevelManager");
  sound_manager = find_child("SoundManager");
  initialize_save_system();  // level_flow.cpp: save and settings files, the saved level
  connect_level_manager();
  create_masking_overlay();
  load_current_level();
  call_deferred([this] { update_ui_after_load(); });
}

// The sections read the controller's state when a dump is taken, not when they are added. They
// capture this controller, so exit_tree has to remove them.
void GameManager::register_dump_sections() {
  dump_registered_ = true;
  if (!is_splash_screen)
    DumpRegistry::add_section("scene", [] { return nlohmann::json("play"); });
  DumpRegistry::add_section("pieces", [this] {
    nlohmann::json out = nlohmann::json::array();
    for (const Handle<Polyomino>& h : polyominoes) {
      const Polyomino* p = h.get();
      // A handle can outlast its piece, and such entries are left out of the dump.
      if (p == nullptr)
        continue;
      const Color& c = p->piece_color;
      // Two pieces can share an id from the level file, so uid, the object's own id, tells them
      // apart.
      out.push_back({{"id", p->poly_id},
                     {"uid", p->object_id()},
                     {"type", p->piece_type.text()},
                     {"cells", cells_json(p->tiles)},
                     {"color", {c.r, c.g, c.b, c.a}},
                     {"merging", p->is_merging},
                     {"selected", p->is_selected},
                     {"sliding", p->is_sliding}});
    }
    return out;
  });
  // The return type is spelled out because the two returns differ: JSON null when nothing is
  // selected, an object otherwise.
  DumpRegistry::add_section("selection", [this]() -> nlohmann::json {
    const Polyomino* s = selected_polyomino.get();
    if (s == nullptr)
      return nullptr;
    return {{"id", s->poly_id}, {"uid", s->object_id()}};
  });
  DumpRegistry::add_section("undo_depth", [this] { return nlohmann::json(move_history.size()); });
  DumpRegistry::add_section("flags", [this] {
    return nlohmann::json{{"is_level_completing", is_level_completing},
                          {"is_tutorial_mode", is_tutorial_mode},
                          {"is_splash_screen", is_splash_screen},
                          {"disable_auto_merge", disable_auto_merge}};
  });
}

// The flag makes a second call do nothing, so sections registered later under the same names are
// not removed by it.
void GameManager::unregister_dump_sections() {
  if (!dump_registered_)
    return;
  dump_registered_ = false;
  for (const char* name : {"pieces", "selection", "undo_depth", "flags"})
    DumpRegistry::remove_section(name);
  // Matches the condition in register_dump_sections, since a splash screen adds no "scene"
  // section.
  if (!is_splash_screen)
    DumpRegistry::remove_section("scene");
}

}  // namespace obb
