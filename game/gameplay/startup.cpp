// Entering and leaving a scene rooted in a GameManager, and the ordered start-up, one function per
// step. A step whose system the build or the scene does not have skips it: systems of other
// folders come from the factories the app registers (SystemFactories) or from the scene itself.
#include "board/grid.h"
#include "calls/system_factories.h"
#include "engine/app_update.h"
#include "engine/canvas_layer.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"
#include "progress/save_manager.h"
#include "progress/solution_loader.h"

namespace obb {

void GameManager::enter_tree() {
  grid = get_node_as<Grid>("Grid");
  if (tree() != nullptr) {
    tree()->set_key_handler([this](const KeyEvent& key) { return handle_key(key); });
  }
  register_dump_sections();
  // The children finish their own entry work (deferred) before the start-up reads them.
  call_next_frame([this] { start_up(); });
}

void GameManager::exit_tree() {
  if (tree() != nullptr)
    tree()->set_key_handler({});
}

void GameManager::start_up() {
  sound_manager = find_child("SoundManager");
  find_analytics();
  check_app_update();
  if (is_splash_screen) {
    initialize_splash_screen();  // title_mode.cpp
    return;
  }
  start_play_scene();
}

// The global analytics object lives beside the scenes, under the root.
void GameManager::find_analytics() {
  Node* root = tree() != nullptr ? tree()->root() : nullptr;
  Node* found = root != nullptr ? root->find_child("AnalyticsManager") : nullptr;
  analytics = found;
  if (found == nullptr) {
    console::print("AnalyticsManager not found - analytics disabled");
    return;
  }
  console::print("AnalyticsManager found");
  if (AnalyticsCalls* a = analytics_calls())
    a->log_app_open();
}

// The web build reloads at once into a newer build that is already waiting; one that arrives later
// is announced (see _on_pwa_update_available). The desktop has no update service.
void GameManager::check_app_update() {
  app_update::UpdateService* service = app_update::service();
  if (service == nullptr)
    return;
  if (service->is_update_waiting()) {
    console::print("PWA: update available at start, reloading");
    service->apply_update();
  }
  service->update_available.connect(this, [this] { _on_pwa_update_available(); });
}

void GameManager::start_play_scene() {
  take_scene_children();
  initialize_save_system();
  connect_level_manager();  // level_flow.cpp
  create_masking_overlay();
  load_current_level();
  call_deferred([this] { update_ui_after_load(); });
  finish_start_up();
}

void GameManager::take_scene_children() {
  ui = find_child("UI");
  level_manager = get_node_as<LevelManager>("LevelManager");
}

void GameManager::initialize_save_system() {
  SaveManager* save = save_manager.get();
  if (save == nullptr) {
    save = dynamic_cast<SaveManager*>(find_child("SaveManager"));
    if (save == nullptr)
      save = emplace_child<SaveManager>();
    save_manager = save;
  }
  save->load_game();
  save->load_settings();
  if (LevelManager* lm = level_manager.get()) {
    lm->initialize_with_save_manager(save);
  } else {
    console::print("LevelManager not available in splash screen mode");
  }
  apply_saved_settings();
  if (!is_splash_screen) {
    initialize_menu_systems();
    initialize_hint_systems();
  }
  console::print("Save system initialized");
}

void GameManager::apply_saved_settings() {
  const SaveManager* save = save_manager.get();
  if (save == nullptr) {
    console::print("SaveManager not available for settings");
    return;
  }
  // Sound goes back through the setter, which rewrites the settings file.
  set_sound_enabled(save->is_sound_enabled());
  show_gradient_type(save->get_gradient_type());
  if (HudCalls* h = hud()) {
    h->set_sound_enabled_shown(save->is_sound_enabled());
    call_deferred([this, type = save->get_gradient_type()] {
      if (HudCalls* later = hud()) {
        later->update_sound_button_icon_svg();
        later->update_gradient_button_icon(type);
      }
    });
  }
}

void GameManager::initialize_menu_systems() {
  menu_manager = create_system("MenuManager", "MenuLayer", 99);
  level_select_manager = create_system("LevelSelectManager", "LevelSelectLayer", 100);
  connect_menu_systems();  // menu_flow.cpp
  feed_manager = create_system("FeedManager");
  feed_browser = create_system("FeedBrowser", "FeedBrowserLayer", 100);
  connect_feed_browser();
}

void GameManager::connect_feed_browser() {
  FeedBrowserCalls* browser = feed_browser_calls();
  if (browser == nullptr)
    return;
  browser->initialize(*this, feed_manager.get());
  browser->feed_level_chosen.connect(
      this, [this](const std::string& feed_id) { _on_feed_level_chosen(feed_id); });
}

void GameManager::initialize_hint_systems() {
  auto* loader = dynamic_cast<SolutionLoader*>(find_child("SolutionLoader"));
  if (loader == nullptr)
    loader = emplace_child<SolutionLoader>();
  loader->level_manager = level_manager;
  solution_loader = loader;
  hint_manager = create_system("HintManager");
  HintSystemCalls* h = hints();
  if (h == nullptr)
    return;
  h->initialize(this, loader);
  h->set_hint_overlay_parent(this);
  h->hint_used.connect(this, [this](const std::string& type) { _on_hint_used(type); });
  h->hint_failed.connect(this, [this](const std::string& reason) { _on_hint_failed(reason); });
}

Node* GameManager::create_system(const std::string& name, const std::string& layer_name,
                                 int layer) {
  if (Node* existing = find_child(name))
    return existing;
  std::unique_ptr<Node> system = SystemFactories::make(name);
  if (system == nullptr)
    return nullptr;
  // The layer the system draws on, beside it under the controller.
  if (!layer_name.empty())
    emplace_child<CanvasLayer>(layer_name, layer);
  return add_child(std::move(system));
}

void GameManager::finish_start_up() {
  console::print("Main game loaded successfully");
  if (AnalyticsCalls* a = analytics_calls())
    a->log_game_start();
  SaveManager* save = save_manager.get();
  if (FeedCalls* f = feed(); f != nullptr && save != nullptr)
    f->flush_pending_ratings(*save);
}

}  // namespace obb
