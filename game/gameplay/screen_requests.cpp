// The screens the HUD and the keys ask the controller to open. A screen the scene does not have
// is reported on the console and the request is dropped.
#include "engine/console.h"
#include "gameplay/game_manager.h"

namespace obb {

void GameManager::show_main_menu() {
  if (!menu_manager.alive())
    console::print("ERROR: menu_manager is null!");
}

void GameManager::_on_level_select_requested() {
  if (!level_select_manager.alive())
    console::print("ERROR: level_select_manager is null!");
}

void GameManager::_on_feed_requested() {
  if (!feed_browser.alive())
    console::print("ERROR: feed_browser is null!");
}

}  // namespace obb
