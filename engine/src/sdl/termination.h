// SIGTERM ends a run cleanly: the signal only raises a flag, and the frame loops quit once the
// frame in progress is done, as after `quit`.
#pragma once

namespace obb::termination {

// Installs the handler for one run (after SDL_Init, whose own handler it passes the signal on
// to, so that a window waiting for events wakes with a quit event). Clears an earlier request.
void install();
// Puts back the handler found by install().
void uninstall();
// Whether SIGTERM arrived since install().
bool requested();

}  // namespace obb::termination
