#include "engine/pwa_update.h"

// Desktop builds update through their package manager: no newer build ever waits.
namespace obb::pwa_update {

bool is_update_waiting() {
  return false;
}

void apply_update() {}

Signal<>& update_available() {
  static Signal<> notice;
  return notice;
}

}  // namespace obb::pwa_update
