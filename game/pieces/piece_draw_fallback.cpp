// The plain look of a piece, used until the bevelled drawing takes over the draw routine: the debug
// method (cells with white outer edges) or, by default, the cells filled at the current inset and
// bridged where neighbours meet, so that press and merge animations show.
#include <algorithm>

#include "pieces/polyomino.h"

namespace obb {

namespace {
Color towards_white(const Color& c, double f) {
  return {c.r + (1.0 - c.r) * f, c.g + (1.0 - c.g) * f, c.b + (1.0 - c.b) * f,
          c.a + (1.0 - c.a) * f};
}
// A rectangle given with a negative size covers the area of its mirror image.
Rect2 normalized(Vec2 p, Vec2 size) {
  if (size.x < 0) {
    p.x += size.x;
    size.x = -size.x;
  }
  if (size.y < 0) {
    p.y += size.y;
    size.y = -size.y;
  }
  return {p, size};
}

void draw_inset_cells(Canvas& canvas, const std::vector<Cell>& tiles, Cell anchor, double s,
                      double d, const Color& c) {
  auto has = [&](Cell x) { return std::find(tiles.begin(), tiles.end(), x) != tiles.end(); };
  for (const Cell& t : tiles) {
    const Vec2 o{(t.x - anchor.x) * s, (t.y - anchor.y) * s};
    canvas.draw_rect(normalized(o + Vec2{d, d}, {s - 2 * d, s - 2 * d}), c);
    if (has(t + Cell{1, 0}))
      canvas.draw_rect(normalized(o + Vec2{s - d, d}, {2 * d, s - 2 * d}), c);
    if (has(t + Cell{0, 1}))
      canvas.draw_rect(normalized(o + Vec2{d, s - d}, {s - 2 * d, 2 * d}), c);
    if (has(t + Cell{1, 0}) && has(t + Cell{0, 1}) && has(t + Cell{1, 1})) {
      canvas.draw_rect(normalized(o + Vec2{s - d, s - d}, {2 * d, 2 * d}), c);
    }
  }
}
}  // namespace

Color Polyomino::get_display_color() const {
  if (is_barrier())
    return barrier_color;
  if (is_celebrating)
    return celebration_color;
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
  for (const Cell& t : tiles) {
    const Vec2 o{(t.x - grid_pos.x) * piece_size, (t.y - grid_pos.y) * piece_size};
    const double s = piece_size;
    if (!has(t + Cell{0, -1}))
      canvas.draw_line(o, o + Vec2{s, 0}, white, outline_width);
    if (!has(t + Cell{0, 1}))
      canvas.draw_line(o + Vec2{0, s}, o + Vec2{s, s}, white, outline_width);
    if (!has(t + Cell{-1, 0}))
      canvas.draw_line(o, o + Vec2{0, s}, white, outline_width);
    if (!has(t + Cell{1, 0}))
      canvas.draw_line(o + Vec2{s, 0}, o + Vec2{s, s}, white, outline_width);
  }
}

void Polyomino::draw(Canvas& canvas) {
  if (tiles.empty())
    return;
  if (is_barrier() || debug_rendering || !use_inset_rendering) {
    draw_old_method(canvas, get_display_color());
    return;
  }
  draw_inset_cells(canvas, tiles, grid_pos, piece_size, inset_distance, get_display_color());
}

}  // namespace obb
