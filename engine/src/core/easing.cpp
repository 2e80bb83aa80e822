/*
 * Turns linear progress from 0 to 1 into eased progress for a chosen curve and direction. ease()
 * pins both ends, then calls the form for the direction. The out form and most in-out forms are
 * built from ease_in(), while back and elastic have their own in-out formulas.
 */
#include "engine/easing.h"

#include <cmath>
#include <numbers>

namespace obb {

namespace {

// Sets how far the back curve overshoots: easing in at t = 0.5 gives about -0.088, so results can
// leave the range 0 to 1.
constexpr double BACK = 1.70158;
constexpr double PI = std::numbers::pi;

// The "in" form of each curve; out and in-out are derived from it.
double ease_in(Trans trans, double t) {
  switch (trans) {
    case Trans::Linear:
      return t;
    case Trans::Sine:
      return 1.0 - std::cos(t * PI / 2.0);
    case Trans::Quad:
      return t * t;
    case Trans::Quart:
      return t * t * t * t;
    case Trans::Expo:
      // At 0 the power alone would give 2^-10, about 0.001, instead of 0.
      return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
    case Trans::Back:
      return (BACK + 1.0) * t * t * t - BACK * t * t;
    case Trans::Elastic:
      if (t == 0.0 || t == 1.0)
        return t;
      return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * (2.0 * PI / 3.0));
  }
  return t;
}

// The in curve turned around: quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
double ease_out(Trans trans, double t) {
  return 1.0 - ease_in(trans, 1.0 - t);
}

double ease_in_out(Trans trans, double t) {
  switch (trans) {
    case Trans::Back: {
      // The in-out back curve uses its own, larger constant.
      constexpr double c = BACK * 1.525;
      const double u = 2.0 * t;
      return t < 0.5 ? (u * u * ((c + 1.0) * u - c)) / 2.0
                     : ((u - 2.0) * (u - 2.0) * ((c + 1.0) * (u - 2.0) + c) + 2.0) / 2.0;
    }
    case Trans::Elastic: {
      if (t == 0.0 || t == 1.0)
        return t;
      const double k = std::sin((20.0 * t - 11.125) * (2.0 * PI / 4.5));
      return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * k) / 2.0
                     : (std::pow(2.0, -20.0 * t + 10.0) * k) / 2.0 + 1.0;
    }
    default:
      // Each half is the in curve at double speed and half height, the second one turned around:
      // quad at 0.75 gives 1 - 0.25 / 2 = 0.875.
      return t < 0.5 ? ease_in(trans, 2.0 * t) / 2.0 : 1.0 - ease_in(trans, 2.0 - 2.0 * t) / 2.0;
  }
}

}  // namespace

double ease(Trans trans, Ease direction, double t) {
  // Pinned ends: some curves reach 0 and 1 only up to rounding (back's 2.70158 - 1.70158).
  if (t <= 0.0)
    return 0.0;
  if (t >= 1.0)
    return 1.0;
  switch (direction) {
    case Ease::In:
      return ease_in(trans, t);
    case Ease::Out:
      return ease_out(trans, t);
    case Ease::InOut:
      return ease_in_out(trans, t);
  }
  return t;
}

}  // namespace obb
