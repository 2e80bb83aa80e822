/*
 * Draws one frame of an explosion from the piece's celebration state, keeping no fragments between
 * frames. In the shake, draw shifts each cell at random and paints it whole. In the burst, it
 * pushes each cell outwards and hands it to the recursion, which either paints a fragment or
 * splits it into quarters. Positions follow from progress and seed alone, so a frame can be
 * redrawn at any time.
 */
#include "pieces/explode_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_tree.h"
#include "pieces/piece_drawing.h"
#include "pieces/polyomino.h"

namespace obb {
namespace {

// A zero vector has no direction; pointing right avoids a division by zero.
Vec2 unit_or_right(Vec2 v) {
  const double len = v.length();
  return len > 0.0 ? v / len : Vec2{1.0, 0.0};
}

Vec2 center_of(Rect2 r) {
  return r.position + r.size / 2.0;
}

// Read from right to left: the pivot goes to the origin, the turn is made there, and the pivot
// goes back.
Transform2D rotation_about(Vec2 pivot, double degrees) {
  return Transform2D::translation(pivot) * Transform2D::rotation_degrees(degrees) *
         Transform2D::translation(Vec2{} - pivot);
}

}  // namespace

ExplodeDrawing::ExplodeDrawing(const Polyomino& piece, PieceDrawing& drawing, Canvas& canvas)
    : piece_(piece), drawing_(drawing), canvas_(canvas) {}

std::uint64_t ExplodeDrawing::jitter_seed() const {
  const SceneTree* tree = piece_.tree() ? piece_.tree() : SceneTree::current();
  if (!tree)
    return 0;
  // A time of 1.5 s gives the seed 1500000, so redraws at different times shake differently.
  return static_cast<std::uint64_t>(std::llround(tree->time_seconds() * 1e6));
}

void ExplodeDrawing::draw(Color color) {
  const Vec2 c = drawing_.get_visual_center_local();
  RandomGenerator jitter(jitter_seed());
  const double s = piece_.piece_size;
  const double d = piece_.inset_distance;
  const double p = piece_.celebration.explosion_progress;
  const bool shaking = !piece_.celebration.is_exploding_state;
  for (Cell t : piece_.tiles) {
    // The cells stay joined while they shake.
    const Rect2 cell = drawing_.inset_cell(t, d, shaking ? d : 0.0);
    Vec2 drift;
    if (shaking) {
      // The shake grows with progress, from a reach of 1 to a reach of 5.
      const double intensity = 1.0 + 4.0 * p;
      const double jx = jitter.randf_range(-1.0, 1.0);
      const double jy = jitter.randf_range(-1.0, 1.0);
      const Vec2 dir = unit_or_right({jx, jy});
      drift = dir * jitter.randf_range(0.0, intensity);
    } else {
      const Vec2 cell_center = drawing_.cell_origin(t) + Vec2{s / 2.0, s / 2.0};
      // A burst starts with a small gap and flies on from there: with a cell size of 64 the drift
      // grows from 6.4 to 198.4. A cell on the centre goes right.
      drift = unit_or_right(cell_center - c) * (0.1 * s + 3.0 * s * p);
    }
    const Rect2 rect{cell.position + drift, cell.size};
    if (shaking) {
      drawing_.draw_tile_with_bevel(rect, color);
    } else {
      // The seed comes from the cell's coordinates, (2, 3) giving 2677, and is widened before the
      // multiplication.
      _draw_recursive_explode(rect, 0, color, p, static_cast<std::int64_t>(t.x) * 1337 + t.y);
    }
  }
}

void ExplodeDrawing::_draw_recursive_explode(Rect2 r, int depth, Color color, double progress,
                                             std::int64_t seed) {
  // Depths 0, 1 and 2 split beyond progress 0.2, 0.45 and 0.7. Depth 3 never splits, which ends
  // the recursion.
  const double tau = split_threshold(depth);
  RandomGenerator g(static_cast<std::uint64_t>(seed));
  if (!(progress > tau && depth < 3)) {
    const double direction = g.randf() > 0.5 ? 1.0 : -1.0;
    const double speed = g.randf_range(30.0, 90.0);
    // Degrees: a speed of 60 at progress 0.5 turns the fragment by 30.
    const double rotation = direction * progress * speed;
    double alpha = 1.0;
    // Fades over the last fifth of the burst: progress 0.9 gives half the alpha.
    if (progress > 0.8)
      alpha = std::clamp(1.0 - (progress - 0.8) / 0.2, 0.0, 1.0);
    if (alpha <= 0.01)
      return;
    const Color faded{color.r, color.g, color.b, color.a * alpha};
    // The fragment's own rotation replaces the piece's transform.
    canvas_.set_transform(rotation_about(center_of(r), rotation));
    if (depth == 3) {
      canvas_.draw_rect(r, faded);
    } else {
      drawing_.draw_tile_with_bevel(r, faded, std::nullopt, std::nullopt, std::pow(0.85, depth));
    }
    canvas_.reset_transform();
    return;
  }
  // Progress since this split, scaled to 0..1. At depth 1, progress 0.725 gives 0.5 and a spread
  // of about 0.97, so quarters leave fast and then slow down. The divisor is at least 0.3, as
  // depth is below 3 here.
  const double lt = std::clamp((progress - tau) / (1.0 - tau), 0.0, 1.0);
  const double spread = 1.0 - std::pow(1.0 - lt, 5.0);
  const Vec2 half = r.size / 2.0;
  const Vec2 offsets[4] = {{0, 0}, {half.x, 0}, {0, half.y}, {half.x, half.y}};
  for (int i = 0; i < 4; ++i) {
    const Rect2 quarter{r.position + offsets[i], half};
    const Vec2 dir = unit_or_right(center_of(quarter) - center_of(r));
    const double factor = g.randf_range(0.6, 1.5);
    const Rect2 moved{quarter.position + dir * (piece_.piece_size * spread * factor), half};
    // Each quarter gets its own seed from its parent's, so siblings differ but repeat exactly in
    // the next frame.
    _draw_recursive_explode(moved, depth + 1, color, progress, seed * 7 + i + 1337);
  }
}

}  // namespace obb
