/*
 * Fills the control's own rectangle with one colour; setting an equal colour queues no redraw, and
 * zero alpha draws nothing.
 */
#include "engine/ui/color_rect.h"

namespace obb {

ColorRect::ColorRect(Color color, std::string name) : Control(std::move(name)), color_(color) {
  set_pointer_filter(PointerFilter::Stop);
}

void ColorRect::set_color(Color color) {
  if (color == color_)
    return;
  color_ = color;
  queue_redraw();
}

void ColorRect::draw(Canvas& canvas) {
  if (color_.a > 0.0)
    canvas.draw_rect(local_rect(), color_);
}

}  // namespace obb
