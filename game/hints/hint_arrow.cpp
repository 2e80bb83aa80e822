#include "hints/hint_arrow.h"

#include "engine/tween.h"

namespace obb {

HintArrow::HintArrow(int piece_id, Cell dir, Vec2 anchor, double cell_size)
    : CanvasItem("HintArrow"),
      piece_id_(piece_id),
      dir_(dir),
      anchor_(anchor),
      cell_size_(cell_size) {
  set_position(anchor);
}

// The bounce starts once the arrow is on the overlay; the tween dies with the arrow.
void HintArrow::enter_tree() {
  if (bouncing_)
    return;
  bouncing_ = true;
  const Vec2 out = anchor_ + arrow_bounce_offset(dir_, cell_size_);
  const auto move_to = [this](Vec2 p) { set_position(p); };
  Tween* t = create_tween();
  t->tween_property<Vec2>(move_to, anchor_, out, ArrowShape::BOUNCE_HALF_S);
  t->tween_property<Vec2>(move_to, out, anchor_, ArrowShape::BOUNCE_HALF_S);
  t->set_loops(0);
}

// Head first, the shaft over it, with a round cap where it starts.
void HintArrow::draw(Canvas& canvas) {
  const ArrowShape s = arrow_shape(dir_, cell_size_);
  canvas.draw_polygon({s.tip, s.base_left, s.base_right}, COLOR);
  canvas.draw_line({0.0, 0.0}, s.base_center, COLOR, ArrowShape::SHAFT_WIDTH);
  canvas.draw_circle({0.0, 0.0}, ArrowShape::SHAFT_WIDTH / 2.0, COLOR);
}

}  // namespace obb
