/*
 * Runs a drawing routine handed in once; connecting it queues the redraw that first shows it.
 */
#include "board/masking_overlay.h"

namespace obb {

bool MaskingOverlay::connect_draw(std::function<void(Canvas&)> routine) {
  if (routine_)
    return false;
  routine_ = std::move(routine);
  queue_redraw();
  return true;
}

void MaskingOverlay::draw(Canvas& canvas) {
  if (routine_)
    routine_(canvas);
}

}  // namespace obb
