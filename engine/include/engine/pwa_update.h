// The progressive-web-app update facility: the browser may hold a newer build of the game,
// downloaded in the background and waiting to take over. Other platforms never have one.
//
//   if (pwa_update::is_update_waiting()) show_notice();
//   pwa_update::update_available().connect(this, [this] { show_notice(); });
//   pwa_update::apply_update();  // the page reloads into the new build
#pragma once

#include "engine/signal.h"

namespace obb::pwa_update {

// Whether a newer build has been downloaded and waits to take over.
bool is_update_waiting();
// Lets the waiting build take over and reloads the page into it; nothing when none waits.
void apply_update();
// The "update available" notice: emitted once when a newer build starts waiting.
Signal<>& update_available();

}  // namespace obb::pwa_update
