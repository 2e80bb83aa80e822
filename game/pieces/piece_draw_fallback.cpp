// The display colour of a piece and its debug method (cells with white outer edges); the draw
// routine itself is in piece_drawing.cpp.
#include <algorithm>

#include "pieces/polyomino.h"

namespace obb {

namespace {
// Moves each channel the fraction f of its way to 1, alpha included: 0.5 with f = 0.3 becomes
// 0.65, and a translucent colour also gets more opaque.
Color towards_white(const Color& c, double f) {
  return {c.r + (1.0 - c.r) * f, c.g + (1.0 - c.g) * f, c.b + (1.0 - c.b) * f,
          c.a + (1.0 - c.a) * f};
}
}  // namespace

// The first match wins: a barrier ignores celebration and selection, and a celebrating piece does
// not show that it is selected.
Color Polyomino::get_display_color() const {
  if (is_barrier())
    return look.barrier_color;
  if (celebration.is_celebrating)
    return look.celebration_color;
  if (is_selected)
    return towards_white(piece_color, 0.3);
  return piece_color;
}

void Polyomino::draw_old_method(Canvas& canvas, const Color& color) const {
  const Color white{1.0, 1.0, 1.0, 1.0};
  auto has = [&](Cell c) { return std::find(tiles.begin(), tiles.end(), c) != tiles.end(); };
  for (const Cell& t : tiles) {
    const Vec2 o{(t.x - grid_pos.x) * piece_size, (t.y - grid_pos.y) * piece_size};
    canvas.draw_rect(Rect2{o, {piece_size, piece_size}}, color);
  }
  // A second pass, so that no cell's fill can cover a line already drawn.
  for (const Cell& t : tiles) {
    const Vec2 o{(t.x - grid_pos.x) * piece_size, (t.y - grid_pos.y) * piece_size};
    const double s = piece_size;
    // A side gets a line only when no cell of the piece lies beyond it; y grows downward, so -1 is
    // the cell above.
    if (!has(t + Cell{0, -1}))
      canvas.draw_line(o, o + Vec2{s, 0}, white, look.outline_width);
    if (!has(t + Cell{0, 1}))
      canvas.draw_line(o + Vec2{0, s}, o + Vec2{s, s}, white, look.outline_width);
    if (!has(t + Cell{-1, 0}))
      canvas.draw_line(o, o + Vec2{0, s}, white, look.outline_width);
    if (!has(t + Cell{1, 0}))
      canvas.draw_line(o + Vec2{s, 0}, o + Vec2{s, s}, white, look.outline_width);
  }
}

}  // namespace obb
