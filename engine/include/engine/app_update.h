// engine/src/io: the installed web app's update facility: whether a newer build is waiting,
// applying it (the page reloads with the new build), and a notice when one becomes available. The
// web build installs its implementation; the desktop has none, so service() is nullptr there and
// nothing is ever waiting.
#pragma once

#include "engine/signal.h"

namespace obb::app_update {

class UpdateService {
 public:
  virtual ~UpdateService() = default;
  virtual bool is_update_waiting() const = 0;
  virtual void apply_update() = 0;
  // Emitted when a newer build has become available while the game runs.
  Signal<> update_available;
};

// The installed service, or nullptr (the desktop).
UpdateService* service();
// Installs the service (not owned; the platform layer or a test keeps it alive while installed).
// nullptr removes it.
void install(UpdateService* update_service);

}  // namespace obb::app_update
