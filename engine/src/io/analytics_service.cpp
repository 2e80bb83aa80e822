/*
 * Holds one process-wide set of service bindings, the wrapper and the natives, as raw pointers
 * that install_bindings() replaces together and that are never deleted here.
 */
#include "engine/analytics_service.h"

#include <utility>

namespace obb::analytics {
namespace {
struct Installed {
  ServiceBinding* wrapper = nullptr;
  std::vector<ServiceBinding*> natives;
};
Installed& installed() {
  static Installed bindings;
  return bindings;
}
}  // namespace

ServiceBinding* wrapper() {
  return installed().wrapper;
}

std::vector<ServiceBinding*> native_singletons() {
  return installed().natives;
}

void install_bindings(ServiceBinding* wrapper_object, std::vector<ServiceBinding*> natives) {
  installed() = Installed{wrapper_object, std::move(natives)};
}

}  // namespace obb::analytics
