// The gameplay's sections of the automation dump. They belong to the controller and go with it.
#include <nlohmann/json.hpp>

#include "engine/dump.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"

namespace obb {

namespace {
// Gives one [x, y] pair per cell in the list's order: cells (2, 0) and (2, 1) become
// [[2,0],[2,1]]. Starting from an array makes an empty list dump as [] and not as null.
nlohmann::json cells_json(const std::vector<Cell>& cells) {
  nlohmann::json out = nlohmann::json::array();
  for (const Cell& c : cells)
    out.push_back({c.x, c.y});
  return out;
}
}  // namespace

// The callbacks capture the controller and read its members when they run, so a dump shows the
// state of that moment and not that of the registration.
void GameManager::register_dump_sections() {
  DumpRegistry::add_section(this, "scene",
                            [this] { return nlohmann::json(is_splash_screen ? "title" : "play"); });
  DumpRegistry::add_section(this, "pieces", [this] {
    nlohmann::json out = nlohmann::json::array();
    for (const Handle<Polyomino>& h : polyominoes) {
      const Polyomino* p = h.get();
      // A handle whose piece is gone is skipped, so the section can hold fewer entries than the
      // list.
      if (p == nullptr)
        continue;
      const Color& c = p->piece_color;
      // Two pieces may share an id, -1 included, so uid is there to tell them apart. The type is
      // asked of the board model by the piece's key, while the cells come from the view.
      out.push_back({{"id", p->poly_id},
                     {"uid", p->object_id()},
                     {"type", play_model_.board().type(p->board_key()).text()},
                     {"cells", cells_json(p->get_absolute_tile_positions())},
                     {"color", {c.r, c.g, c.b, c.a}},
                     {"merging", p->is_merging},
                     {"selected", p->is_selected},
                     {"sliding", p->is_sliding}});
    }
    return out;
  });
  // The return type is spelled out because the two returns, nullptr and a braced object, give the
  // compiler no common type to deduce.
  DumpRegistry::add_section(this, "selection", [this]() -> nlohmann::json {
    const Polyomino* s = selected_polyomino().get();
    if (s == nullptr)
      return nullptr;
    return {{"id", s->poly_id}, {"uid", s->object_id()}};
  });
  DumpRegistry::add_section(this, "undo_depth",
                            [this] { return nlohmann::json(move_history.size()); });
  DumpRegistry::add_section(this, "flags", [this] {
    return nlohmann::json{
        {"is_level_completing", is_level_completing}, {"is_tutorial_mode", is_tutorial_mode()},
        {"tutorial_ending", tutorial_ending()},       {"tutorial_completed", tutorial_completed()},
        {"splash_has_played", splash_has_played()},   {"is_splash_screen", is_splash_screen},
        {"disable_auto_merge", disable_auto_merge}};
  });
}

// Added once the level manager is wired in, so a scene without one shows no level.
void GameManager::register_level_dump_sections() {
  DumpRegistry::add_section(this, "level", [this]() -> Json {
    // The manager is looked up again on each run, and the section is null when there is none.
    const LevelManager* lm = services->level_manager.get();
    if (lm == nullptr)
      return nullptr;
    return Json{{"number", lm->get_current_level()}, {"feed_mode", lm->feed_mode},
                {"feed_id", lm->current_feed_id},    {"label", level_label()},
                {"level_id", current_level_id()},    {"max_level", lm->get_max_level()}};
  });
  DumpRegistry::add_section(this, "progress", [this]() -> Json {
    // Without a save manager the section is null, which differs from a new save with empty lists.
    const SaveManager* save = services->save_manager.get();
    if (save == nullptr)
      return nullptr;
    return Json{
        {"current_level", save->get_current_level()},
        {"completed_levels", save->get_completed_levels()},
        {"unlocked_levels", save->get_unlocked_levels()},
        {"completed_feed_levels", json::get_array(save->save_data, "completed_feed_levels")},
        {"difficulty_ratings", json::get_object(save->save_data, "difficulty_ratings")},
        {"pending_ratings", save->get_pending_ratings()}};
  });
}

}  // namespace obb
