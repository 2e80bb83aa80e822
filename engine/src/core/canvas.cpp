/*
 * Records drawing calls instead of painting them: each call appends one command to list_, so the
 * list keeps the order of the calls. CanvasItem::redraw_now() clears an item's list and passes a
 * Canvas over it to draw().
 */
#include "engine/canvas.h"

namespace obb {

void Canvas::draw_rect(const Rect2& rect, const Color& color, bool filled, double width) {
  if (filled) {
    list_.commands.emplace_back(draw::FillRect{rect, color});
  } else {
    // The width reaches the list only for outlines; a filled rectangle drops it.
    list_.commands.emplace_back(draw::OutlineRect{rect, color, width});
  }
}

// The points are taken by value and moved into the command, so a caller that moves its vector in
// avoids a copy.
void Canvas::draw_polygon(std::vector<Vec2> points, const Color& color) {
  list_.commands.emplace_back(draw::Polygon{std::move(points), color});
}

void Canvas::draw_quad(const std::array<Vec2, 4>& points, const std::array<Color, 4>& colors) {
  list_.commands.emplace_back(draw::Quad{points, colors});
}

void Canvas::draw_line(Vec2 from, Vec2 to, const Color& color, double width) {
  list_.commands.emplace_back(draw::Line{from, to, color, width});
}

void Canvas::draw_circle(Vec2 center, double radius, const Color& color) {
  list_.commands.emplace_back(draw::Circle{center, radius, color});
}

void Canvas::draw_text(Vec2 position, std::string text, int font_size, const Color& color) {
  list_.commands.emplace_back(draw::Text{position, std::move(text), font_size, color});
}

void Canvas::draw_texture(ImageRef image, const Rect2& rect, const Color& modulate) {
  list_.commands.emplace_back(draw::Texture{std::move(image), rect, modulate});
}

void Canvas::set_transform(const Transform2D& transform) {
  list_.commands.emplace_back(draw::SetTransform{transform});
}

}  // namespace obb
