/*
 * Passes the page's news of a waiting build to the app once, and applies an update only while a
 * build is waiting.
 */
#include "pwa_update_web.h"

#include "page_bridge.h"

namespace obb::web {

bool PwaUpdateService::is_update_waiting() const {
  return obb_page_update_waiting() != 0;
}

void PwaUpdateService::apply_update() {
  if (is_update_waiting())
    obb_page_apply_update();
}

void PwaUpdateService::notice_update_available() {
  if (noticed_)
    return;
  noticed_ = true;
  update_available.emit();
}

PwaUpdateService& pwa_update_service() {
  static PwaUpdateService service;
  return service;
}

}  // namespace obb::web
