/*
 * Draws a blob and, once ready, sets up an endless tween that moves it between two points while
 * its scale changes. One loop takes 3.25 s: a wait of 0.25 s, then 1.5 s each way.
 */
#include "demo_blob.h"

#include "engine/tween.h"

namespace obb {

DemoBlob::DemoBlob(Vec2 from, Vec2 to) : CanvasItem("Blob"), from_(from), to_(to) {
  set_position(from);
}

void DemoBlob::ready() {
  Tween* glide = create_tween();
  glide->set_loops(0);
  glide->tween_interval(0.25);
  glide->tween_property<Vec2>([this](Vec2 p) { set_position(p); }, from_, to_, 1.5)
      .set_trans(Trans::Sine)
      .set_ease(Ease::InOut);
  // Joins the stretch to the glide's step, so both run over the same 1.5 s; without it the stretch
  // would start after the blob arrived.
  glide->parallel()
      .tween_property<Vec2>([this](Vec2 s) { set_scale(s); }, {1.0, 1.0}, {1.25, 0.8}, 1.5)
      .set_trans(Trans::Back)
      .set_ease(Ease::Out);
  glide->tween_property<Vec2>([this](Vec2 p) { set_position(p); }, to_, from_, 1.5)
      .set_trans(Trans::Quad)
      .set_ease(Ease::InOut);
  glide->parallel()
      .tween_property<Vec2>([this](Vec2 s) { set_scale(s); }, {1.25, 0.8}, {1.0, 1.0}, 1.5)
      .set_trans(Trans::Elastic)
      .set_ease(Ease::Out);
}

void DemoBlob::draw(Canvas& canvas) {
  const Color body = Color::from_bytes(255, 196, 64);
  // Drawn first so the body covers it: the body's circle ends at y = 36 and this one at 44,
  // leaving a dark rim below.
  canvas.draw_circle({0, 0}, 44, Color::from_bytes(120, 70, 10, 110));
  canvas.draw_circle({0, -4}, 40, body);
  canvas.draw_circle({-14, -18}, 10, {1, 1, 1, 0.6});
  canvas.draw_rect({{-40, -4}, {80, 36}}, body);
  canvas.draw_text({-26, 16}, "blob", 22, Color::from_bytes(90, 50, 0));
}

}  // namespace obb
