// One square of a confetti burst: an 8 x 8 square in one colour, centred on its position.
#pragma once

#include "engine/canvas_item.h"

namespace obb {

class ConfettiSquare : public CanvasItem {
 public:
  ConfettiSquare(Color color, double size);

  Color color() const { return color_; }
  void draw(Canvas& canvas) override;

 private:
  Color color_;
  double size_;
};

}  // namespace obb
