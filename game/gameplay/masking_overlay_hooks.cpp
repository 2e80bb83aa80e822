// The controller's masking overlay: a child drawn over every piece, on which the board draws the
// black lines that cover its border along barrier cells.
#include "board/grid.h"
#include "board/masking_overlay.h"
#include "gameplay/game_manager.h"

namespace obb {

void GameManager::create_masking_overlay() {
  auto* overlay = dynamic_cast<MaskingOverlay*>(find_child(MaskingOverlay::NODE_NAME));
  if (overlay == nullptr)
    overlay = emplace_child<MaskingOverlay>();
  if (!overlay->is_draw_connected())
    overlay->connect_draw([this](Canvas& canvas) { _draw_masking_overlay(canvas); });
  ensure_proper_z_order();
}

void GameManager::_draw_masking_overlay(Canvas& canvas) const {
  if (const Grid* g = grid.get())
    g->draw_masking_overlay(canvas);
}

void GameManager::update_masking_overlay() {
  if (auto* overlay = dynamic_cast<CanvasItem*>(find_child(MaskingOverlay::NODE_NAME)))
    overlay->queue_redraw();
}

void GameManager::update_hud_layout() {
  if (HudCalls* h = hud())
    h->_update_layout();
}

}  // namespace obb
