// Entering and leaving a scene rooted in a GameManager, and the ordered start-up, one function per
// step. A step whose system the build or the scene does not have skips it: the scene gives its
// systems in the services it was made with, and systems of other folders come from the factories
// the app registers (SystemFactories), which enter them in the services.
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
  find_analytics();
  check_app_update();
  if (is_splash_screen) {
    initialize_splash_screen();  // title_mode.cpp
    return;
  }
  start_play_scene();
}

// The global analytics object lives beside the scenes, for the whole run.
void GameManager::find_analytics() {
  if (!services->analytics.alive()) {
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

// The scene's HUD and level manager, when it has them, are in the services it was made with.
void GameManager::start_play_scene() {
  initialize_save_system();
  connect_level_manager();  // level_flow.cpp
  create_masking_overlay();
  load_current_level();
  call_deferred([this] { update_ui_after_load(); });
  finish_start_up();
}

void GameManager::initialize_save_system() {
  SaveManager* save = services->save_manager.get();
  if (save == nullptr) {
    save = emplace_child<SaveManager>();
    services->save_manager = save;
  }
  save->load_game();
  save->load_settings();
  if (LevelManager* lm = services->level_manager.get()) {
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
  const SaveManager* save = services->save_manager.get();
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
  create_system(services->menu_manager.alive(), "MenuManager", "MenuLayer", 99);
  create_system(services->level_select_manager.alive(), "LevelSelectManager", "LevelSelectLayer",
                100);
  flow_.connect_menu_systems();  // menu_flow.cpp
  create_system(services->feed_manager.alive(), "FeedManager");
  create_system(services->feed_browser.alive(), "FeedBrowser", "FeedBrowserLayer", 100);
  connect_feed_browser();
}

void GameManager::connect_feed_browser() {
  FeedBrowserCalls* browser = feed_browser_calls();
  if (browser == nullptr)
    return;
  browser->initialize();
  browser->feed_level_chosen.connect(
      this, [this](const std::string& feed_id) { _on_feed_level_chosen(feed_id); });
}

void GameManager::initialize_hint_systems() {
  SolutionLoader* loader = services->solution_loader.get();
  if (loader == nullptr) {
    loader = emplace_child<SolutionLoader>();
    services->solution_loader = loader;
  }
  loader->level_manager = services->level_manager;
  create_system(services->hint_manager.alive(), "HintManager");
  HintSystemCalls* h = hints();
  if (h == nullptr)
    return;
  h->initialize(SystemRef<HintHost>(this), loader);
  h->set_hint_overlay_parent(this);
  h->hint_used.connect(this, [this](const std::string& type) { _on_hint_used(type); });
  h->hint_failed.connect(this, [this](const std::string& reason) { _on_hint_failed(reason); });
}

void GameManager::create_system(bool exists, const std::string& name, const std::string& layer_name,
                                int layer) {
  if (exists)
    return;
  std::unique_ptr<Node> system = SystemFactories::make(name, services);
  if (system == nullptr)
    return;
  // The layer the system draws on, beside it under the controller.
  if (!layer_name.empty())
    emplace_child<CanvasLayer>(layer_name, layer);
  add_child(std::move(system));
}

void GameManager::finish_start_up() {
  console::print("Main game loaded successfully");
  if (AnalyticsCalls* a = analytics_calls())
    a->log_game_start();
  SaveManager* save = services->save_manager.get();
  if (FeedCalls* f = feed(); f != nullptr && save != nullptr)
    f->flush_pending_ratings(*save);
}

}  // namespace obb
