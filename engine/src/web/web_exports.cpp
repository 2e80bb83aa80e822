// What the page calls into: the answers of page_bridge.js and the page's state query.
#include <emscripten.h>

#include <string>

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

EMSCRIPTEN_KEEPALIVE void obb_web_update_available() {
  obb::pwa_update::notice_update_available();
}

}  // extern "C"
