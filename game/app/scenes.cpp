#include "app/scenes.h"

#include "board/grid.h"
#include "calls/system_factories.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "screens/level_select_manager.h"
#include "screens/menu_manager.h"

namespace obb {

void register_system_factories() {
  SystemFactories::set("MenuManager", [] { return std::make_unique<MenuManager>(); });
  SystemFactories::set("LevelSelectManager", [] { return std::make_unique<LevelSelectManager>(); });
}

std::unique_ptr<Node> make_play_scene() {
  auto controller = std::make_unique<GameManager>();
  controller->emplace_child<Grid>();
  controller->emplace_child<LevelManager>();
  return controller;
}

}  // namespace obb
