// Colour arithmetic shared by the piece and background drawing: blends and hue/saturation/value.
#pragma once

#include <algorithm>
#include <cmath>

#include "obb/types.h"

namespace obb {

struct Hsv {
  double h = 0.0;  // 0..1
  double s = 0.0;
  double v = 0.0;
};

// a towards b by f, every channel alpha included.
constexpr Color blend(Color a, Color b, double f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
          a.a + (b.a - a.a) * f};
}

// Channel by channel: a colour under a node's colour multiplier.
constexpr Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The hexcone conversion: red tested first, then green.
inline Hsv color_to_hsv(Color c) {
  const double mx = std::max({c.r, c.g, c.b});
  const double mn = std::min({c.r, c.g, c.b});
  const double delta = mx - mn;
  Hsv out;
  out.v = mx;
  out.s = mx == 0.0 ? 0.0 : delta / mx;
  if (mx == mn)
    return out;
  double h = 0.0;
  if (mx == c.r) {
    h = (c.g - c.b) / delta;
    if (h < 0.0)
      h += 6.0;
  } else if (mx == c.g) {
    h = (c.b - c.r) / delta + 2.0;
  } else {
    h = (c.r - c.g) / delta + 4.0;
  }
  out.h = h / 6.0;
  return out;
}

// The inverse conversion; alpha 1.
inline Color color_from_hsv(double h, double s, double v) {
  h = h - std::floor(h);
  const double scaled = h * 6.0;
  const int sector = static_cast<int>(std::floor(scaled)) % 6;
  const double f = scaled - std::floor(scaled);
  const double p = v * (1.0 - s);
  const double q = v * (1.0 - s * f);
  const double t = v * (1.0 - s * (1.0 - f));
  switch (sector) {
    case 0:
      return {v, t, p, 1.0};
    case 1:
      return {q, v, p, 1.0};
    case 2:
      return {p, v, t, 1.0};
    case 3:
      return {p, q, v, 1.0};
    case 4:
      return {t, p, v, 1.0};
    default:
      return {v, p, q, 1.0};
  }
}

}  // namespace obb
