// The app on a web page: no command line of its own, no script, no headless mode. The data is
// the package the page preloaded; the user folder lives in the browser's IndexedDB and is
// flushed there after every change.
#include <SDL.h>

#include "engine/app.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/dump.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/random.h"
#include "engine/visible_buttons.h"
#include "event_translator.h"
#include "fetch_http_client.h"
#include "page_bridge.h"
#include "pwa_update_web.h"
#include "web_page.h"

namespace obb {

App::App(AppOptions options) : options_(std::move(options)) {}

bool App::is_headless() {
  return false;
}

int App::run(SceneTree::SceneFactory first_scene) {
  files::set_data_root(options_.data_dir);
  files::set_user_dir(options_.user_dir);
  files::set_change_listener([] { obb_page_flush_user_dir(); });
  if (options_.seed)
    seed_global(*options_.seed);
  // The page's state query answers with the same sections as a dump, sounds and vibrations
  // included.
  audio::set_recording(true);
  Clock::main().use_virtual(false);
  app_update::install(&web::pwa_update_service());
  HttpClient::set_factory(
      []() -> std::unique_ptr<HttpClient> { return std::make_unique<FetchHttpClient>(); });

  EventTranslator::configure_hints();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    console::print(options_.program_name + ": cannot start SDL: " + SDL_GetError());
    return 1;
  }
  // The page lives as long as the browser tab; nothing after run() is reached.
  auto* page = new WebPage(std::move(first_scene));
  std::string error;
  if (!page->open(error)) {
    console::print(options_.program_name + ": " + error);
    return 1;
  }
  register_dump_sections(page->tree());
  obb_page_mount_user_dir(options_.user_dir.c_str());
  page->run();
}

void App::register_dump_sections(SceneTree& tree) {
  DumpRegistry::add_section("scene", [&tree]() -> nlohmann::json {
    return tree.current_scene() ? tree.current_scene()->name() : std::string();
  });
  DumpRegistry::add_section("user_dir", [] { return nlohmann::json(files::user_dir()); });
  DumpRegistry::add_section("buttons", [&tree] { return buttons_dump(tree); });
}

}  // namespace obb
