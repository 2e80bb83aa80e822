// The controller's masking overlay: a node drawn above every piece whose drawing is handed in
// (the controller's _draw_masking_overlay), so that the mask lines over the board's border cover
// the barrier pieces' outlines too. It keeps its drawing until it is asked to redraw.
#pragma once

#include <functional>

#include "engine/canvas_item.h"

namespace obb {

class MaskingOverlay : public CanvasItem {
 public:
  static constexpr const char* NODE_NAME = "MaskingOverlay";

  MaskingOverlay() : CanvasItem(NODE_NAME) {}

  // Connected once; a second connection is refused (false).
  bool connect_draw(std::function<void(Canvas&)> routine);
  bool is_draw_connected() const { return static_cast<bool>(routine_); }

  void draw(Canvas& canvas) override;

 private:
  std::function<void(Canvas&)> routine_;
};

}  // namespace obb
