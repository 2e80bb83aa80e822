// The controller's masking overlay: a child drawn over every piece, on which the board draws the
// black lines that cover its border along barrier cells.
#include "board/grid.h"
#include "board/masking_overlay.h"
#include "gameplay/game_manager.h"

namespace obb {

void GameManager::create_masking_overlay() {
  MaskingOverlay* overlay = masking_overlay_.get();
  if (overlay == nullptr) {
    overlay = emplace_child<MaskingOverlay>();
    masking_overlay_ = overlay;
  }
  if (!overlay->is_draw_connected())
    overlay->connect_draw([this](Canvas& canvas) { _draw_masking_overlay(canvas); });
  ensure_proper_z_order();
}

void GameManager::_draw_masking_overlay(Canvas& canvas) const {
  if (const Grid* g = services->grid.get())
    g->draw_masking_overlay(canvas);
}

void GameManager::update_masking_overlay() {
  if (MaskingOverlay* overlay = masking_overlay_.get())
    overlay->queue_redraw();
}

void GameManager::update_hud_layout() {
  if (HudCalls* h = hud())
    h->_update_layout();
}

}  // namespace obb
