#include "app/scenes.h"

#include "board/grid.h"
#include "calls/system_factories.h"
#include "feed/feed_browser.h"
#include "feed/feed_manager.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"

namespace obb {

std::unique_ptr<Node> make_play_scene() {
  auto controller = std::make_unique<GameManager>();
  controller->emplace_child<Grid>();
  controller->emplace_child<LevelManager>();
  return controller;
}

void register_feed_systems() {
  SystemFactories::set("FeedManager", [] { return std::make_unique<FeedManager>(); });
  SystemFactories::set("FeedBrowser", [] { return std::make_unique<FeedBrowser>(); });
}

}  // namespace obb
