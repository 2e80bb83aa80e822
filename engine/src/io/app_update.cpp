/*
 * Keeps one process-wide pointer to the update service, null until install() sets it and never
 * deleted here.
 */
#include "engine/app_update.h"

namespace obb::app_update {
namespace {
UpdateService*& installed() {
  static UpdateService* current = nullptr;
  return current;
}
}  // namespace

UpdateService* service() {
  return installed();
}

void install(UpdateService* update_service) {
  installed() = update_service;
}

}  // namespace obb::app_update
