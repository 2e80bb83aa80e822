// Colour arithmetic shared by the piece and background drawing: blends and hue/saturation/value.
#pragma once

#include "obb/types.h"

namespace obb {

inline constexpr Color kWhite{1.0, 1.0, 1.0, 1.0};
inline constexpr Color kBlack{0.0, 0.0, 0.0, 1.0};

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

// The hexcone conversion: red tested first, then green.
Hsv color_to_hsv(Color c);
// The inverse conversion; alpha 1.
Color color_from_hsv(double h, double s, double v);

}  // namespace obb
