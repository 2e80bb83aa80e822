#include "pwa_update_web.h"

#include "page_bridge.h"

// The service worker of the page (web/app.js) tells when a newer build is installed and waits.
namespace obb::pwa_update {

namespace {
bool noticed = false;
}  // namespace

bool is_update_waiting() {
  return obb_page_update_waiting() != 0;
}

void apply_update() {
  if (is_update_waiting())
    obb_page_apply_update();
}

Signal<>& update_available() {
  static Signal<> notice;
  return notice;
}

void notice_update_available() {
  if (noticed)
    return;
  noticed = true;
  update_available().emit();
}

}  // namespace obb::pwa_update
