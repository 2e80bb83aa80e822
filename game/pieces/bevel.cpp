/*
 * Gives pieces and single cells a raised look by stacking thin parallel lines inward and colouring
 * each side by whether it faces the light. For a piece, make_ring closes the path, the corners are
 * classified once, and each layer turns that classification into cuts at the ends of its lines. A
 * single tile takes a simpler route: a face, then nested lines along its four sides. The ring
 * functions index on the form make_ring returns, with the first point repeated at the end. No
 * state is kept between calls.
 */
#include "pieces/bevel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "obb/color_mix.h"

namespace obb {
namespace {

double dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

Vec2 unit_or_zero(Vec2 v) {
  const double len = v.length();
  // A zero vector stays zero, which avoids a division by zero where two ring points coincide.
  return len > 0.0 ? v / len : Vec2{};
}

Vec2 rounded(Vec2 p) {
  return {round_half_away(p.x), round_half_away(p.y)};
}

bool contains_index(const std::vector<size_t>& list, size_t i) {
  return std::find(list.begin(), list.end(), i) != list.end();
}

}  // namespace

int get_dynamic_bevel_layers(std::optional<int> grid_size, int base_layers, int min_layers) {
  if (!grid_size)
    return base_layers;
  const int g = *grid_size;
  if (g <= 5)
    return base_layers;
  if (g >= 12)
    return min_layers;
  // Falls linearly between the two limits; 7 is 12 - 5, so both ends meet the fixed values. With
  // 15 and 6 layers, a board of 8 gives 15 - 9 * 3 / 7 = 11.14, so 11.
  return round_to_int(base_layers - (base_layers - min_layers) * (g - 5) / 7.0);
}

Vec2 light_vector(double angle_degrees) {
  const double a = angle_degrees * std::numbers::pi / 180.0;
  return {std::cos(a), std::sin(a)};
}

OutlinePath make_ring(const OutlinePath& path) {
  OutlinePath ring;
  ring.reserve(path.size() + 1);
  for (Vec2 p : path)
    ring.push_back(rounded(p));
  // Compared after rounding, so an end point a fraction of a pixel off the start can count as the
  // closing repeat. The point appended next lets side i always run from ring[i] to ring[i + 1].
  if (ring.size() > 1 && _vectors_equal(ring.front(), ring.back()))
    ring.pop_back();
  if (!ring.empty())
    ring.push_back(ring.front());
  return ring;
}

namespace {

// How the rim lines meeting at one vertex of a ring are cut: the part of the corner rule that does
// not depend on the layer, found once per ring.
struct Corner {
  enum Kind : unsigned char { Straight, Shorten, Lengthen, Mitre } kind = Straight;
  double tan_half = 0.0;  // tan(theta / 2) of a Mitre corner
};

std::vector<Corner> classify_corners(const OutlinePath& ring,
                                     const std::vector<size_t>& junctions) {
  // The ring must not be empty, or this unsigned subtraction wraps around. A square has 5 ring
  // points and 4 corners.
  const size_t n = ring.size() - 1;
  std::vector<Corner> corners(n);
  for (size_t i = 0; i < n; ++i) {
    // Junctions are tested before the angle, so they are shortened whatever their shape.
    if (contains_index(junctions, i)) {
      corners[i].kind = Corner::Shorten;
      continue;
    }
    const Vec2 v = ring[i];
    // Both vectors start at the vertex, one towards the previous point and one towards the next.
    // Only the previous index has to wrap, since the ring repeats its first point at the end.
    const Vec2 a = unit_or_zero(ring[(i + n - 1) % n] - v);
    const Vec2 b = unit_or_zero(ring[i + 1] - v);
    // Rounding can push the dot product just past 1, where acos would return NaN; the clamp
    // prevents that.
    const double theta = std::acos(std::clamp(dot(a, b), -1.0, 1.0));
    if (std::abs(theta - std::numbers::pi) < 0.15)
      continue;  // straight run
    // The sign depends on the winding. For the ring (0,0), (10,0), (10,10), (0,10), the corner
    // (10,0) has a = (-1,0) and b = (0,1), so cross is -1 and the corner is convex.
    const double cross = a.x * b.y - a.y * b.x;
    if (cross < 0.0) {
      corners[i].kind = Corner::Shorten;  // convex corner
    } else if (std::sin(theta / 2.0) > 0.3) {
      // Here theta is above about 35 degrees, which keeps the tangent well away from zero. Sharper
      // inward corners are lengthened by the plain layer depth instead.
      corners[i].kind = Corner::Mitre;
      corners[i].tan_half = std::tan(theta / 2.0);
    } else {
      corners[i].kind = Corner::Lengthen;
    }
  }
  return corners;
}

// The adjustments of one layer whose lines are `m` inside the ring.
void adjust_corners(const std::vector<Corner>& corners, double m, std::vector<double>& adjust) {
  // Resets the caller's buffer, so one vector can serve all layers in turn.
  adjust.assign(corners.size(), 0.0);
  for (size_t i = 0; i < corners.size(); ++i) {
    switch (corners[i].kind) {
      case Corner::Straight:
        break;
      case Corner::Shorten:
        adjust[i] = m;
        break;
      case Corner::Lengthen:
        adjust[i] = -m;
        break;
      case Corner::Mitre: {
        const double limit = 3.0 * std::abs(m);
        // A right angle has tan_half = 1, so at m = 4 the line grows by 4. At 36 degrees the
        // quotient is about 12.3 and the limit holds it to 12.
        adjust[i] = std::clamp(-(m / corners[i].tan_half), -limit, limit);
        break;
      }
    }
  }
}

}  // namespace

std::vector<double> calculate_corner_adjustments(const OutlinePath& ring, int layer,
                                                 const std::vector<size_t>& junctions,
                                                 double outline_width, double width_override) {
  // A negative override means none was given; zero is taken as a real width.
  const double width = width_override >= 0.0 ? width_override : outline_width;
  std::vector<double> adjust;
  adjust_corners(classify_corners(ring, junctions), layer * width, adjust);
  return adjust;
}

void draw_pseudo_3d_outline(Canvas& out, const OutlinePath& ring, Color display, Color lit,
                            Color shaded, const BevelStyle& style,
                            const std::vector<size_t>& junctions) {
  // Such a ring has fewer than two vertices besides the repeat. The test also keeps size() - 1
  // from wrapping on an empty ring.
  if (ring.size() < 3)
    return;
  const Vec2 light = light_vector(style.light_angle);
  const size_t n = ring.size() - 1;
  const int layers = style.layers;
  const double w = style.outline_width;
  const std::vector<Corner> corners = classify_corners(ring, junctions);
  // At a corner the line leaving the vertex reaches half its width further back, over the corner
  // square it shares with the line arriving there, which stops half its width short of it: each
  // layer's corner square belongs to one line, whichever way the ends are rounded to pixels, and
  // the layers step along the mitre without a gap.
  std::vector<double> reach(n, 0.0);
  for (size_t i = 0; i < n; ++i)
    reach[i] = corners[i].kind != Corner::Straight ? w / 2.0 : 0.0;
  // The direction of each side, and whether it faces the light.
  std::vector<Vec2> along(n);
  std::vector<unsigned char> side_lit(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 seg = ring[i + 1] - ring[i];
    const double len = seg.length();
    if (len == 0.0)
      continue;
    along[i] = seg / len;
    const Vec2 normal{along[i].y, -along[i].x};  // out of the body for the outline windings
    // 1 is lit and 2 shaded, while 0 remains for a side of no length. The 0.1 threshold puts sides
    // almost parallel to the light in shade.
    side_lit[i] = dot(normal, light) > 0.1 ? 1 : 2;
  }
  std::vector<double> adjust;
  for (int k = 0; k < layers; ++k) {
    Color lit_k = lit;
    Color shaded_k = shaded;
    if (!style.hard_bevel) {
      // f falls from 1 at the outermost layer, so the blend amount towards display rises inward:
      // with 10 layers it is 0.2 at k = 0 and 0.6 at k = 5.
      const double f = 1.0 - static_cast<double>(k) / layers;
      lit_k = blend(lit, display, 1.0 - 0.8 * f);
      shaded_k = blend(shaded, display, 1.0 - 0.8 * f);
    }
    adjust_corners(corners, k * w, adjust);
    for (size_t i = 0; i < n; ++i) {
      if (side_lit[i] == 0)
        continue;  // a side of no length
      const Vec2 u = along[i];
      const Vec2 normal{u.y, -u.x};
      const Vec2 into_body = normal * (-k * w);
      // The shifted corner is rounded before the cut is applied along the side. At k = 3 and w =
      // 1, a 20 px side between two convex corners runs from 3 to 17, before the half-width reach.
      const Vec2 from = rounded(ring[i] + into_body) + u * adjust[i];
      const Vec2 to = rounded(ring[i + 1] + into_body) - u * adjust[(i + 1) % n];
      if ((to - from).length() > 0.5) {
        out.draw_line(from - u * reach[i], to - u * reach[(i + 1) % n],
                      side_lit[i] == 1 ? lit_k : shaded_k, w);
      }
    }
  }
}

void draw_tile_with_bevel(Canvas& out, Rect2 r, Color k, std::optional<double> light_angle,
                          std::optional<Vec2> global_center, double bevel_scale,
                          const BevelStyle& style) {
  // The rim still needs a direction when no angle is given, so 225 degrees is used; the face then
  // stays flat.
  const Vec2 light = light_vector(light_angle.value_or(225.0));
  const double x = r.position.x;
  const double y = r.position.y;
  const double w = r.size.x;
  const double h = r.size.y;

  // Face.
  if (light_angle) {
    // With a shared centre, each corner is shaded by its place around that point over a wider
    // radius, so the gradient runs on from tile to tile. Otherwise the tile is shaded around its
    // own middle.
    const Vec2 ref = global_center.value_or(Vec2{x + w / 2.0, y + h / 2.0});
    const double radius = global_center ? 3.0 * w : 0.7 * w;
    const std::array<Vec2, 4> corners{Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h},
                                      Vec2{x, y + h}};
    std::array<Color, 4> colors;
    for (size_t i = 0; i < 4; ++i) {
      // For a lone 10 by 10 tile lit from 225 degrees, the top left corner gives 7.07 / 7, clamped
      // to 0.7, and so a 0.28 blend to white; the bottom right gives a 0.21 blend to black.
      const double q = std::clamp(dot(corners[i] - ref, light) / radius, -0.7, 0.7);
      colors[i] = q > 0.0 ? blend(k, WHITE, 0.4 * q) : blend(k, BLACK, -0.3 * q);
    }
    out.draw_quad(corners, colors);
  } else {
    out.draw_rect(r, k);
  }
  if (global_center)
    return;

  // Rim.
  const Color lit = blend(k, WHITE, style.light_factor);
  const Color shaded = blend(k, BLACK, style.dark_factor);
  int n = style.layers;
  double u = style.outline_width;
  // An explicit scale takes precedence over the size rule, which applies to tiles under 90% of a
  // cell. At w = 35 and piece_size 70, 11 layers of width 1 become 5 of width 0.5. At least one
  // layer and half a pixel remain.
  if (bevel_scale != 1.0) {
    n = std::max(1, static_cast<int>(n * bevel_scale));
    u = std::max(0.5, u * bevel_scale);
  } else if (style.piece_size > 0.0 && w / style.piece_size < 0.9) {
    const double f = w / style.piece_size;
    n = std::max(1, static_cast<int>(n * f));
    u = std::max(0.5, u * f);
  }
  auto side_color = [&](Vec2 normal) { return dot(light, normal) > 0.1 ? lit : shaded; };
  const Color top = side_color({0, -1});
  const Color right = side_color({1, 0});
  const Color bottom = side_color({0, 1});
  const Color left = side_color({-1, 0});
  for (int j = 0; j < n; ++j) {
    // Each layer is inset by one line width more than the last. The four lines share their
    // corners, where those drawn later cover the earlier ones.
    const double i = j * u;
    out.draw_line({x + i, y + i}, {x + w - i, y + i}, top, u);
    out.draw_line({x + i, y + i}, {x + i, y + h - i}, left, u);
    out.draw_line({x + i, y + h - i}, {x + w - i, y + h - i}, bottom, u);
    out.draw_line({x + w - i, y + i}, {x + w - i, y + h - i}, right, u);
  }
}

}  // namespace obb
