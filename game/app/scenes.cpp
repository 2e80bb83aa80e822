#include "app/scenes.h"

#include "analytics/analytics_manager.h"
#include "audio/sound_manager.h"
#include "board/grid.h"
#include "calls/system_factories.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"
#include "hints/hint_manager.h"
#include "progress/level_manager.h"
#include "screens/level_select_manager.h"
#include "screens/menu_manager.h"
#include "title/splash_controller.h"

namespace obb {

void register_system_factories() {
  SystemFactories::set("MenuManager", [] { return std::make_unique<MenuManager>(); });
  SystemFactories::set("LevelSelectManager", [] { return std::make_unique<LevelSelectManager>(); });
}

std::unique_ptr<Node> make_title_scene() {
  auto controller = std::make_unique<GameManager>();
  controller->is_splash_screen = true;
  controller->emplace_child<Grid>();
  controller->emplace_child<SoundManager>();
  controller->emplace_child<SplashController>();
  return controller;
}

std::unique_ptr<Node> make_play_scene() {
  SystemFactories::set("HintManager", [] { return std::make_unique<HintManager>(); });
  auto controller = std::make_unique<GameManager>();
  controller->emplace_child<Grid>();
  controller->emplace_child<SoundManager>();
  controller->emplace_child<LevelManager>();
  return controller;
}

std::unique_ptr<Node> make_first_scene() {
  GameManager::set_play_scene_factory([] { return make_play_scene(); });
  SceneTree* tree = SceneTree::current();
  Node* root = tree != nullptr ? tree->root() : nullptr;
  if (root != nullptr && root->find_child(AnalyticsManager::GLOBAL_NAME) == nullptr)
    root->emplace_child<AnalyticsManager>();
  return make_title_scene();
}

}  // namespace obb
