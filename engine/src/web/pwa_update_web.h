#pragma once

#include "engine/pwa_update.h"

namespace obb::pwa_update {

// The page saw a newer build start waiting: emits update_available() once.
void notice_update_available();

}  // namespace obb::pwa_update
