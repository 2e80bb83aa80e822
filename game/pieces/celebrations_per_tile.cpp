// The celebration effects that move each cell on its own, staggered by the cell's place in
// `tiles`. A repeated cell animation repeats its delay too, so the stagger grows from one round to
// the next. At the cleanup time the per-tile mode ends and the effect's maps are emptied, whether
// or not every cell has finished.
#include <cmath>
#include <numbers>

#include "engine/random.h"
#include "engine/scene_tree.h"
#include "pieces/celebration_light.h"
#include "pieces/effects_color.h"
#include "pieces/polyomino.h"

namespace obb {

namespace {

// Delay before a cell starts. With period 16 and step 0.05, cell 18 waits (18 % 16) * 0.05 = 0.1 s
// and the longest wait is 0.75 s, so large pieces don't stretch the effect without limit and the
// cleanup times can be constants.
double stagger(size_t index, size_t period, double step) {
  return static_cast<double>(index % period) * step;
}

// The middle of the screen in the piece's own coordinates. A piece outside a scene tree falls back
// to a 720 by 1280 screen.
Vec2 screen_center(const Polyomino& piece) {
  const Vec2 screen = piece.tree() ? piece.tree()->screen_size() : Vec2{720.0, 1280.0};
  return piece.to_local(screen / 2.0);
}

// Cells are board coordinates, so grid_pos is subtracted first. With a piece_size of 64, the cell
// one to the right of grid_pos has its centre at (96, 32).
Vec2 cell_center_local(const Polyomino& piece, Cell t) {
  const double s = piece.piece_size;
  return {(t.x - piece.grid_pos.x) * s + s / 2.0, (t.y - piece.grid_pos.y) * s + s / 2.0};
}

}  // namespace

// No stagger here: the cells turn their light together, each through its own tween and map entry.
// The eight turns of 0.7 s take 5.6 s, and the timer clears the map 0.2 s later.
void Polyomino::_animate_per_tile_light_spin() {
  for (Cell c : tiles) {
    Tween* t = create_tween();
    t->set_loops(8);
    t->tween_property<double>([this, c](double v) { celebration.tile_light_angles[c] = v; },
                              LIGHT_START, LIGHT_END, 0.7);
  }
  start_timer(5.8, [this] {
    celebration.use_per_tile_effects = false;
    celebration.tile_light_angles.clear();
    queue_redraw();
  });
}

// One round is 1.0 s of movement and a 1.0 s pause, so three rounds take 6.0 s. The longest delay
// adds 0.75 s, which leaves the cleanup at 7.3 s behind the last cell.
void Polyomino::_animate_per_tile_bounce() {
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Cell c = tiles[i];
    auto set = [this, c](double v) { celebration.tile_effect_insets[c] = v; };
    Tween* t = create_tween();
    t->tween_interval(stagger(i, 16, 0.05));  // once: the rounds follow each other directly
    // The rounds are chained by hand because set_loops would repeat the starting delay as well.
    // Each round ends at inset 0, where the next begins.
    for (int round = 0; round < 3; ++round) {
      t->tween_property<double>(set, 0.0, -18.0, 0.4).set_trans(Trans::Sine).set_ease(Ease::Out);
      t->tween_property<double>(set, -18.0, 8.0, 0.2).set_trans(Trans::Quad).set_ease(Ease::In);
      t->tween_property<double>(set, 8.0, -2.0, 0.2).set_trans(Trans::Sine).set_ease(Ease::Out);
      t->tween_property<double>(set, -2.0, 0.0, 0.2).set_trans(Trans::Elastic).set_ease(Ease::Out);
      t->tween_interval(1.0);
    }
  }
  start_timer(7.3, [this] {
    celebration.use_per_tile_effects = false;
    celebration.tile_effect_insets.clear();
    queue_redraw();
  });
}

// One loop lasts 2.2 s plus the cell's delay, which the loop repeats. A cell without delay is done
// after 6.6 s; one with 0.75 s would need 8.85 s, so the timer at 7.8 s ends the mode during its
// last loop.
void Polyomino::_animate_per_tile_stretch_alternating() {
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Cell c = tiles[i];
    // The other axis gets the reciprocal, which keeps the area of the cell: at 1.55 it shrinks to
    // about 0.65. The value must not reach zero.
    auto horizontal = [this, c](double v) {
      celebration.tile_effect_scales_x[c] = v;
      celebration.tile_effect_scales_y[c] = 1.0 / v;
    };
    auto vertical = [this, c](double v) {
      celebration.tile_effect_scales_x[c] = 1.0 / v;
      celebration.tile_effect_scales_y[c] = v;
    };
    // The comparison with 0 also holds for negative coordinates, where an odd sum gives -1. Cell
    // (0, 0) starts horizontally and (1, 0) vertically.
    const bool starts_horizontal = (c.x + c.y) % 2 == 0;  // a checkerboard
    Tween* t = create_tween();
    t->set_loops(3);
    auto add_phase = [t](const std::function<void(double)>& set, double pause) {
      t->tween_property<double>(set, 1.0, 1.55, 0.4).set_trans(Trans::Sine).set_ease(Ease::InOut);
      t->tween_property<double>(set, 1.55, 1.0, 0.4).set_trans(Trans::Elastic).set_ease(Ease::Out);
      t->tween_interval(pause);
    };
    t->tween_interval(stagger(i, 16, 0.05));
    // The two lambdas have different types, so one side of the choice is turned into a
    // std::function to give both a common type.
    add_phase(starts_horizontal ? std::function<void(double)>(horizontal) : vertical, 0.1);
    add_phase(starts_horizontal ? std::function<void(double)>(vertical) : horizontal, 0.5);
  }
  start_timer(7.8, [this] {
    celebration.use_per_tile_effects = false;
    celebration.tile_effect_scales_x.clear();
    celebration.tile_effect_scales_y.clear();
    queue_redraw();
  });
}

// A loop lasts 2.2 s plus the delay. The cell with the longest delay, 0.75 s, begins its third
// loop at 5.9 s and finishes turning at 7.85 s, just before the cleanup at 7.9 s; what the timer
// cuts off is its closing pause.
void Polyomino::_animate_per_tile_spin() {
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Cell c = tiles[i];
    auto set = [this, c](double v) { celebration.tile_effect_rotations[c] = v; };
    Tween* t = create_tween();
    t->set_loops(3);
    t->tween_interval(stagger(i, 16, 0.05));
    t->tween_property<double>(set, 0.0, 380.0, 0.8).set_trans(Trans::Back).set_ease(Ease::In);
    t->tween_property<double>(set, 380.0, 360.0, 0.4).set_trans(Trans::Elastic).set_ease(Ease::Out);
    // 360 degrees looks the same as 0, so this jump is invisible and the pause is spent at the
    // neutral value.
    t->tween_callback([this, c] {
      celebration.tile_effect_rotations[c] = 0.0;
      queue_redraw();
    });
    t->tween_interval(1.0);
  }
  start_timer(7.9, [this] {
    celebration.use_per_tile_effects = false;
    celebration.tile_effect_rotations.clear();
    queue_redraw();
  });
}

// Carries each cell round the middle of the screen on a circle through its own centre. The timing
// is that of the per-tile spin, so the cleanup time is the same.
void Polyomino::_animate_per_tile_orbit() {
  const Vec2 center = screen_center(*this);  // taken once, at the start
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Cell c = tiles[i];
    const Vec2 own = cell_center_local(*this, c);
    const Vec2 from_center = own - center;
    const double radius = from_center.length();
    // The start angle is the cell's present direction from the centre, so the first offset is zero
    // and nothing jumps. A cell exactly on the centre has radius 0 and merely turns in place.
    const double theta0 = std::atan2(from_center.y, from_center.x) * 180.0 / std::numbers::pi;
    auto set = [this, c, center, own, radius, theta0](double theta) {
      const double rad = theta * std::numbers::pi / 180.0;
      // The drawing offset is the point on the circle minus the cell's own centre. With the centre
      // at (0, 0) and the cell at (100, 0), an angle of 90 degrees gives (-100, 100).
      celebration.tile_draw_offsets[c] = center + Vec2{std::cos(rad), std::sin(rad)} * radius - own;
      // The cell turns by the angle it has travelled, so it keeps the same side towards the
      // centre.
      celebration.tile_effect_rotations[c] = theta - theta0;
    };
    Tween* t = create_tween();
    t->set_loops(3);
    t->tween_interval(stagger(i, 16, 0.05));
    t->tween_property<double>(set, theta0, theta0 + 380.0, 0.8)
        .set_trans(Trans::Back)
        .set_ease(Ease::In);
    t->tween_property<double>(set, theta0 + 380.0, theta0 + 360.0, 0.4)
        .set_trans(Trans::Elastic)
        .set_ease(Ease::Out);
    t->tween_interval(1.0);
  }
  start_timer(7.9, [this] {
    celebration.use_per_tile_effects = false;
    celebration.tile_draw_offsets.clear();
    celebration.tile_effect_rotations.clear();
    queue_redraw();
  });
}

// A single tween recolours the whole piece, with no stagger. Sixty steps of 0.1 s take 6.0 s, and
// the cleanup follows at 6.2 s.
void Polyomino::_animate_per_tile_color_flicker() {
  celebration.use_pixelated_effect = true;
  queue_redraw();
  Tween* t = create_tween();
  t->set_loops(60);
  // Each step starts again from the fixed base colour, so the jitter does not add up and drift
  // away.
  t->tween_callback([this] {
    for (Cell c : tiles)
      celebration.tile_color_variations[c] =
          flicker_color(Color{0.8, 0.8, 0.4, 1.0}, global_random());
    queue_redraw();
  });
  t->tween_interval(0.1);
  start_timer(6.2, [this] {
    // If the celebration was ended in the meantime, its state is left as it is.
    if (!celebration.is_celebrating)
      return;
    celebration.use_pixelated_effect = false;
    celebration.use_per_tile_effects = false;
    celebration.use_light_spin_effect = false;
    celebration.tile_color_variations.clear();
    queue_redraw();
  });
}

// Each cell backs up a little, leaves on the right, comes in from the left and settles at offset
// 0. A loop takes 1.35 s plus the delay, so a cell without delay is done after 4.05 s, while the
// timer at 5.5 s ends the mode before the most delayed cells finish.
void Polyomino::_animate_per_tile_race() {
  const double screen_w = tree() ? tree()->screen_size().x : 720.0;
  const double run = 2.0 * piece_size;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Cell c = tiles[i];
    const double x = position().x + (c.x - grid_pos.x) * piece_size;
    // Offsets, not positions: with a width of 720, a piece_size of 60 and x at 300, run is 120,
    // right is 540 and left is -420, which puts the cell at 840 and at -120, two cells beyond
    // either edge.
    const double right = (screen_w - x) + run;
    const double left = -(x + run);
    auto set = [this, c](double v) { celebration.tile_draw_offsets[c].x = v; };
    Tween* t = create_tween();
    t->set_loops(3);
    t->tween_interval(stagger(i, 20, 0.04));
    t->tween_property<double>(set, 0.0, -50.0, 0.25).set_trans(Trans::Sine).set_ease(Ease::Out);
    t->tween_property<double>(set, -50.0, right, 0.4).set_trans(Trans::Expo).set_ease(Ease::In);
    // The jump from right to left happens while the cell is beyond the edge.
    t->tween_callback([this, c, left] {
      celebration.tile_draw_offsets[c].x = left;
      queue_redraw();
    });
    t->tween_property<double>(set, left, 60.0, 0.3).set_trans(Trans::Quad).set_ease(Ease::Out);
    t->tween_property<double>(set, 60.0, 0.0, 0.2).set_trans(Trans::Back).set_ease(Ease::Out);
    t->tween_interval(0.2);
  }
  start_timer(5.5, [this] {
    celebration.use_per_tile_effects = false;
    celebration.tile_draw_offsets.clear();
    queue_redraw();
  });
}

}  // namespace obb
