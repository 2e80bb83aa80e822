/*
 * Keeps one process-wide flag: a reported write failure stays set until it is cleared.
 */
#include "engine/exit_code.h"

namespace obb::exit_code {

namespace {
bool failed_write = false;
}  // namespace

void report_failed_write() {
  failed_write = true;
}

bool write_failed() {
  return failed_write;
}

void clear_failed_write() {
  failed_write = false;
}

}  // namespace obb::exit_code
