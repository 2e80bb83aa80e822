/*
 * Draws one outline segment as a single line of fixed colour and width.
 */
#include "hints/outline_line.h"

namespace obb {

OutlineLine::OutlineLine(OutlineSegment segment) : CanvasItem("OutlineLine"), segment_(segment) {}

void OutlineLine::draw(Canvas& canvas) {
  canvas.draw_line(segment_.from, segment_.to, COLOR, OutlineSegment::LINE_WIDTH);
}

}  // namespace obb
