// What the page calls into: the answers of page_bridge.js and the page's state query.
#include <emscripten.h>

#include <string>

#include "engine/audio.h"
#include "engine/cell_locator.h"
#include "engine/dump.h"
#include "engine/files.h"
#include "pwa_update_web.h"
#include "web_page.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void obb_web_user_dir_ready() {
  if (obb::WebPage* page = obb::WebPage::current()) {
    obb::files::make_dirs(obb::files::user_path(""));
    page->user_dir_ready();
  }
}

// The state as JSON text, the same object as the automation's dump; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* obb_web_state() {
  static std::string text;
  text = obb::DumpRegistry::build().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}

// Where on the page the centre of board cell (x, y) is, as JSON [x, y] in CSS pixels, or null
// when no board is shown; for tests that touch the board as a player would.
EMSCRIPTEN_KEEPALIVE const char* obb_web_cell_point(int x, int y) {
  static std::string text;
  const obb::WebPage* page = obb::WebPage::current();
  const std::optional<obb::Vec2> centre = obb::CellLocator::center({x, y});
  if (page == nullptr || !centre) {
    text = "null";
  } else {
    const obb::Vec2 p = page->to_page(*centre);
    text = nlohmann::json::array({p.x, p.y}).dump();
  }
  return text.c_str();
}

// 1 when the sound file at `path` (packaged data) loads and decodes, else 0; the browser's own
// check that every sound format the game ships plays here.
EMSCRIPTEN_KEEPALIVE int obb_web_sound_loads(const char* path) {
  return obb::Sound::load(path) != nullptr ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void obb_web_update_available() {
  obb::web::pwa_update_service().notice_update_available();
}

}  // extern "C"
