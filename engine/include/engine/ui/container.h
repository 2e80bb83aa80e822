// engine/src/ui: A control that places its children itself, from their combined minimum sizes and
// size flags; the children's anchors and offsets do not apply inside it. Hidden children take no
// room, nor do children that are not placed by the container (Control::set_placed_by_container).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace obb {

class Container : public Control {
 public:
  explicit Container(std::string name = "Container");

 protected:
  bool places_children() const override { return true; }
  // The visible Control children, in order, leaving out those about to be freed.
  std::vector<Control*> laid_out_children() const;
  // Puts `child` into `cell` as its size flags say: Fill takes the whole extent, otherwise the
  // child keeps its minimum size at the start, centre or end of the cell.
  static void fit_child_in_rect(Control& child, const Rect2& cell);
};

}  // namespace obb
