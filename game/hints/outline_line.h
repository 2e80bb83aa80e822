// One straight segment of a final-shape outline, in screen pixels.
#pragma once

#include "engine/canvas_item.h"
#include "hints/hint_geometry.h"

namespace obb {

class OutlineLine : public CanvasItem {
 public:
  static constexpr Color COLOR{0.8, 0.8, 0.2, 1.0};

  explicit OutlineLine(OutlineSegment segment);
  const OutlineSegment& segment() const { return segment_; }
  void draw(Canvas& canvas) override;

 private:
  OutlineSegment segment_;
};

}  // namespace obb
