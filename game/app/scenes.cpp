#include "app/scenes.h"

#include "board/grid.h"
#include "calls/system_factories.h"
#include "gameplay/game_manager.h"
#include "hints/hint_manager.h"
#include "progress/level_manager.h"

namespace obb {

std::unique_ptr<Node> make_play_scene() {
  SystemFactories::set("HintManager", [] { return std::make_unique<HintManager>(); });
  auto controller = std::make_unique<GameManager>();
  controller->emplace_child<Grid>();
  controller->emplace_child<LevelManager>();
  return controller;
}

}  // namespace obb
