// What the board tells the node that owns it (its parent) after each screen fit: redraw the
// masking overlay and lay the HUD out around the new board. A parent that is not a BoardOwner is
// told nothing.
#pragma once

namespace obb {

class BoardOwner {
 public:
  virtual ~BoardOwner() = default;
  virtual void update_masking_overlay() = 0;
  virtual void update_hud_layout() = 0;
};

}  // namespace obb
