/*
 * Paints a flat style over the control's whole local rectangle; setting an equal style again
 * queues no redraw.
 */
#include "engine/ui/panel.h"

namespace obb {

Panel::Panel(std::string name) : Control(std::move(name)) {
  set_pointer_filter(PointerFilter::Stop);
}

Panel::Panel(const FlatStyle& style, std::string name) : Panel(std::move(name)) {
  style_ = style;
}

void Panel::set_style(const FlatStyle& style) {
  if (style == style_)
    return;
  style_ = style;
  queue_redraw();
}

void Panel::draw(Canvas& canvas) {
  style_.draw(canvas, local_rect());
}

}  // namespace obb
