// The celebration effects that move the whole piece at once. Each runs on tweens and timers of
// the piece's own and restores the values it wrote when it ends; the celebration colour stays.
#include "engine/random.h"
#include "engine/scene_tree.h"
#include "pieces/celebration_light.h"
#include "pieces/effects_color.h"
#include "pieces/polyomino.h"

namespace obb {

namespace {

// Base of the whole-piece flicker and the colour it leaves behind when it ends.
constexpr Color CELEBRATION_COLOR{0.8, 0.8, 0.4, 1.0};

// The three turns of the spin, shared by the orbit.
void add_spin_steps(Polyomino& piece, Tween& t) {
  // The callbacks keep a reference to the piece, so the piece has to outlive the tween; both
  // callers pass a tween the piece created itself.
  auto set_rotation = [&piece](double v) { piece.celebration.effect_rotation = v; };
  t.set_loops(3);
  t.tween_property<double>(set_rotation, 0.0, 380.0, 0.8).set_trans(Trans::Back).set_ease(Ease::In);
  t.tween_property<double>(set_rotation, 380.0, 360.0, 0.4)
      .set_trans(Trans::Elastic)
      .set_ease(Ease::Out);
  // A full turn looks like no turn, so going back to 0 is not seen and the last loop ends at the
  // neutral rotation.
  t.tween_callback([&piece] {
    piece.celebration.effect_rotation = 0.0;
    piece.queue_redraw();
  });
  t.tween_interval(1.0);
}

}  // namespace

// One light angle serves the whole piece. The flag stays up for the eight turns, 5.6 s, and the
// timer lowers it 0.2 s after them.
void Polyomino::_animate_whole_piece_light_spin() {
  celebration.use_light_spin_effect = true;
  queue_redraw();
  Tween* t = create_tween();
  t->set_loops(8);
  t->tween_property<double>([this](double v) { celebration.effect_light_angle = v; }, LIGHT_START,
                            LIGHT_END, 0.7);
  start_timer(0.7 * 8 + 0.2, [this] {
    celebration.effect_light_angle = LIGHT_START;
    celebration.use_light_spin_effect = false;
    queue_redraw();
  });
}

// Bounces by changing the inset through set_inset, so no celebration field is involved. Each loop
// starts from the resting inset read here and returns to it, which is why no cleanup timer is
// needed.
void Polyomino::animate_celebration_bounce() {
  const double rest = base_inset_distance;
  auto set = [this](double v) { set_inset(v); };
  Tween* t = create_tween();
  t->set_loops(3);
  t->tween_property<double>(set, rest, -16.0, 0.4).set_trans(Trans::Sine).set_ease(Ease::Out);
  t->tween_property<double>(set, -16.0, 8.0, 0.2).set_trans(Trans::Quad).set_ease(Ease::In);
  t->tween_property<double>(set, 8.0, -2.0, 0.2).set_trans(Trans::Sine).set_ease(Ease::Out);
  t->tween_property<double>(set, -2.0, rest, 0.2).set_trans(Trans::Elastic).set_ease(Ease::Out);
  t->tween_interval(1.0);
}

// Stretches along one axis, then along the other, three times over. Both phases end at 1.0, where
// value and reciprocal are equal, so the scales come to rest without a timer.
void Polyomino::animate_celebration_stretch_alternating() {
  // The reciprocal keeps the area: a width of 1.45 goes with a height of about 0.69.
  auto horizontal = [this](double v) {
    celebration.effect_scale_x = v;
    celebration.effect_scale_y = 1.0 / v;
  };
  auto vertical = [this](double v) {
    celebration.effect_scale_x = 1.0 / v;
    celebration.effect_scale_y = v;
  };
  Tween* t = create_tween();
  t->set_loops(3);
  auto add_phase = [t](const std::function<void(double)>& set, double pause) {
    t->tween_property<double>(set, 1.0, 1.45, 0.4).set_trans(Trans::Sine).set_ease(Ease::InOut);
    t->tween_property<double>(set, 1.45, 1.0, 0.4).set_trans(Trans::Elastic).set_ease(Ease::Out);
    t->tween_interval(pause);
  };
  add_phase(horizontal, 0.1);
  add_phase(vertical, 0.5);
}

// Needs no timer, since the callback in add_spin_steps leaves the rotation at 0 after each turn.
void Polyomino::animate_celebration_spin() {
  celebration.effect_rotation = 0.0;
  queue_redraw();
  add_spin_steps(*this, *create_tween());
}

// Runs the same rotation values as the spin; the flag alone tells the drawing to treat them as an
// orbit. It has to stay up while the piece turns: the third turn ends at 5.6 s, and the flag falls
// at 6.6 s, after the last pause.
void Polyomino::animate_celebration_orbit() {
  celebration.use_orbit_effect = true;
  celebration.effect_rotation = 0.0;
  queue_redraw();
  add_spin_steps(*this, *create_tween());
  start_timer(6.6, [this] {
    celebration.use_orbit_effect = false;
    queue_redraw();
  });
}

// Changes the piece's celebration colour itself, not the per-cell map. The last random colour
// would stay after the 6.0 s of steps, so the timer puts the fixed colour back.
void Polyomino::_animate_whole_piece_color_flicker() {
  Tween* t = create_tween();
  t->set_loops(60);
  t->tween_callback([this] {
    look.celebration_color = flicker_color(CELEBRATION_COLOR, global_random());
    queue_redraw();
  });
  t->tween_interval(0.1);
  start_timer(6.2, [this] {
    look.celebration_color = CELEBRATION_COLOR;
    queue_redraw();
  });
}

// The position is read once, at the start, and the distances are worked out from it. A loop takes
// 1.35 s, three take 4.05 s, and the timer clears the translation at 4.2 s.
void Polyomino::_animate_whole_piece_race() {
  const double x = position().x;
  const double screen_w = tree() ? tree()->screen_size().x : 720.0;
  // The margin is five cells, against two in the per-tile race, because the whole width of the
  // piece has to pass the edge. With a width of 720, a piece_size of 60 and x at 300, right is 720
  // and left is -600.
  const double run = 5.0 * piece_size;
  const double right = (screen_w - x) + run;
  const double left = -(x + run);
  auto set = [this](double v) { celebration.effect_translation.x = v; };
  Tween* t = create_tween();
  t->set_loops(3);
  t->tween_property<double>(set, 0.0, -50.0, 0.25).set_trans(Trans::Sine).set_ease(Ease::Out);
  t->tween_property<double>(set, -50.0, right, 0.4).set_trans(Trans::Expo).set_ease(Ease::In);
  t->tween_callback([this, left] {
    celebration.effect_translation.x = left;
    queue_redraw();
  });
  t->tween_property<double>(set, left, 60.0, 0.3).set_trans(Trans::Quad).set_ease(Ease::Out);
  t->tween_property<double>(set, 60.0, 0.0, 0.2).set_trans(Trans::Back).set_ease(Ease::Out);
  t->tween_interval(0.2);
  start_timer(4.2, [this] {
    celebration.effect_translation = {};
    queue_redraw();
  });
}

// Each loop has a shake of 0.3 s and a burst of 3.2 s. Both run explosion_progress from 0 to 1, so
// is_exploding_state is what tells them apart. The third burst ends at 10.9 s, and the timer at
// 11.0 s falls into the short pause after it.
void Polyomino::_animate_whole_piece_explode() {
  celebration.use_exploding_effect = true;
  celebration.explosion_progress = 0.0;
  // An earlier explode leaves this true, and the reset does not touch it.
  celebration.is_exploding_state = false;
  queue_redraw();
  auto set = [this](double v) { celebration.explosion_progress = v; };
  Tween* t = create_tween();
  t->set_loops(3);
  // Needed from the second loop on: the burst before it left the flag true, and the shake would be
  // drawn as a burst.
  t->tween_callback([this] { celebration.is_exploding_state = false; });
  t->tween_property<double>(set, 0.0, 1.0, 0.3).set_trans(Trans::Quad).set_ease(Ease::In);
  t->tween_callback([this] { celebration.is_exploding_state = true; });
  t->tween_property<double>(set, 0.0, 1.0, 3.2).set_trans(Trans::Sine).set_ease(Ease::Out);
  t->tween_interval(0.2);
  start_timer(11.0, [this] {
    celebration.use_exploding_effect = false;
    celebration.explosion_progress = 0.0;
    queue_redraw();
  });
}

// Jitters each cell around the piece's current celebration colour, not a fixed one. The 35 steps
// take 3.5 s; the timer then lowers only the flag, and the last cell colours stay in the map until
// a reset.
void Polyomino::animate_celebration_pixelated() {
  celebration.use_pixelated_effect = true;
  queue_redraw();
  Tween* t = create_tween();
  t->set_loops(35);
  t->tween_callback([this] {
    for (Cell c : tiles)
      celebration.tile_color_variations[c] = flicker_color(look.celebration_color, global_random());
    queue_redraw();
  });
  t->tween_interval(0.1);
  start_timer(3.6, [this] {
    celebration.use_pixelated_effect = false;
    queue_redraw();
  });
}

}  // namespace obb
