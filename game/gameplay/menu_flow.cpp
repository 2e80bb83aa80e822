// The level flow's side of the main menu and the level select screen: their choices, the main
// menu's opening, the Escape key's closing of the open overlays, and the dump's `screens`. The
// screens only announce what the player chose; the level flow carries it out here.
#include <algorithm>
#include <array>

#include "engine/console.h"
#include "engine/dump.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"

namespace obb {

namespace {
// Bottom first, as the overlays stack on screen.
constexpr std::array<const char*, 5> OVERLAY_ORDER{"main_menu", "level_select", "feed_calendar",
                                                   "hint_menu", "confirm"};

std::size_t overlay_rank(const std::string& name) {
  const auto* it = std::find(OVERLAY_ORDER.begin(), OVERLAY_ORDER.end(), name);
  return static_cast<std::size_t>(it - OVERLAY_ORDER.begin());
}
}  // namespace

void LevelFlow::connect_menu_systems() {
  if (MenuCalls* m = gm_.menu()) {
    m->initialize(this);
    m->new_game_requested.connect(&gm_, [this] { _on_new_game_requested(); });
    m->level_select_requested.connect(&gm_, [this] { _on_level_select_requested(); });
    m->tutorial_requested.connect(&gm_, [this] { gm_._on_tutorial_requested(); });
    m->feed_requested.connect(&gm_, [this] { _on_feed_requested(); });
  }
  if (LevelSelectCalls* l = gm_.level_select()) {
    l->initialize(this);
    l->level_selected.connect(&gm_, [this](int level) { _on_level_selected_from_menu(level); });
  }
  DumpRegistry::add_section(&gm_, "screens", [this] {
    nlohmann::json out = nlohmann::json::array();
    for (const std::string& name : open_overlays())
      out.push_back(name);
    return out;
  });
}

void LevelFlow::show_main_menu() {
  if (MenuCalls* m = gm_.menu())
    m->show_menu();
}

void LevelFlow::_on_level_select_requested() {
  LevelSelectCalls* l = gm_.level_select();
  if (l == nullptr) {
    console::print("ERROR: level_select_manager is null!");
    return;
  }
  l->show_level_select();
}

void LevelFlow::_on_new_game_requested() {
  start_new_game();
}

// Topmost first: the HUD's hint menu, then the main menu (its confirmation before the menu
// itself), the level select screen, the feed calendar.
bool LevelFlow::close_top_overlay() {
  const std::array<OverlayCalls*, 4> systems{gm_.services->ui_overlays.get(), gm_.menu(),
                                             gm_.level_select(), gm_.feed_browser_calls()};
  for (OverlayCalls* overlays : systems) {
    if (overlays != nullptr && overlays->close_top_overlay())
      return true;
  }
  return false;
}

std::vector<std::string> LevelFlow::open_overlays() const {
  std::vector<std::string> open;
  const std::array<const OverlayCalls*, 4> systems{
      gm_.menu(), gm_.level_select(), gm_.feed_browser_calls(), gm_.services->ui_overlays.get()};
  for (const OverlayCalls* overlays : systems) {
    if (overlays != nullptr) {
      for (const std::string& name : overlays->open_overlays())
        open.push_back(name);
    }
  }
  // A stable insertion sort by stacking rank; names outside the list keep their place at the end.
  for (std::size_t i = 1; i < open.size(); ++i) {
    for (std::size_t j = i; j > 0 && overlay_rank(open[j]) < overlay_rank(open[j - 1]); --j)
      std::swap(open[j], open[j - 1]);
  }
  return open;
}

SaveManager* LevelFlow::get_save_manager() const {
  return gm_.services->save_manager.get();
}

}  // namespace obb
