/*
 * Computes background colours from plain values and keeps no state, so the caller supplies the
 * colours, the clock and the frame time. Hue, saturation and value are adjusted in HSV, while the
 * blending between stops works on finished colours. Clamps along the way hold the results in a
 * muted range.
 */
#include "board/background_colors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "obb/color_mix.h"

namespace obb {
namespace {

// The added 1 brings slightly negative hues back into range: -0.2 becomes 0.8, and 1.1 becomes
// 0.1.
double wrap_unit(double h) {
  return std::fmod(h + 1.0, 1.0);
}

Color animated_stop(Color base, double hue_shift, double saturation_add) {
  const Hsv hsv = color_to_hsv(base);
  // The hue shift also moves the brightness by half its amount: a shift of 0.2 adds 0.1 to the
  // value before clamping.
  return color_from_hsv(wrap_unit(hsv.h + hue_shift), std::clamp(hsv.s + saturation_add, 0.1, 0.6),
                        std::clamp(hsv.v + hue_shift * 0.5, 0.2, 0.8));
}

Color clamp_rgb(Color c, double lo, double hi) {
  return {std::clamp(c.r, lo, hi), std::clamp(c.g, lo, hi), std::clamp(c.b, lo, hi), 1.0};
}

}  // namespace

Color get_multi_stop_color(double t, const ColorPair& current, double animation_time) {
  const Color d = current.dark;
  const Color l = current.light;
  // Both shifts stay within 0.2 either way but run at different rates, so the two stops do not
  // move in step.
  const double e1 = std::sin(animation_time * 1.5) * 0.2;
  const double e2 = std::cos(animation_time * 1.2) * 0.2;
  const std::array<double, 5> at{0.0, 0.2, 0.5, 0.8, 1.0};
  const std::array<Color, 5> stop{d, animated_stop(blend(d, l, 0.3), e1, 0.1), blend(d, l, 0.5),
                                  animated_stop(blend(d, l, 0.7), e2, 0.15), l};
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    if (at[i] <= t && t <= at[i + 1]) {
      // Rescales t to its segment: 0.65 lies between 0.5 and 0.8, giving 0.15 / 0.3 = 0.5, halfway
      // from the middle stop to the second animated one.
      return blend(stop[i], stop[i + 1], (t - at[i]) / (at[i + 1] - at[i]));
    }
  }
  return l;
}

Color gradient_position_color(double t, const ColorPair& current, double animation_time,
                              bool use_multi_stop_gradient) {
  if (use_multi_stop_gradient)
    return get_multi_stop_color(t, current, animation_time);
  return blend(current.dark, current.light, t);
}

std::optional<ColorPair> adapted_background_colors(std::span<const Color> piece_colors) {
  // Also keeps the averages below from dividing by zero.
  if (piece_colors.empty())
    return std::nullopt;
  double luminance = 0.0;
  double saturation = 0.0;
  double hue = 0.0;
  for (const Color& c : piece_colors) {
    luminance += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const Hsv hsv = color_to_hsv(c);
    saturation += hsv.s;
    hue += hsv.h;  // a plain mean of the hue numbers, not one on the colour circle
  }
  const double n = static_cast<double>(piece_colors.size());
  luminance /= n;
  saturation /= n;
  hue /= n;

  // Bright pieces get a darker base: luminance 0.8 gives 0.24, and 0.3 gives 0.36. From 0.24 the
  // dark value is 0.144, raised to 0.15, and the light value is 0.36.
  const double base = luminance > 0.5 ? 0.2 + (1.0 - luminance) * 0.2 : 0.3 + luminance * 0.2;
  // Half a turn away from the mean hue: 0.7 becomes 0.2.
  const double h = std::fmod(hue + 0.5, 1.0);
  const double sigma = std::clamp(saturation * 0.4, 0.1, 0.3);
  const double dark_value = std::clamp(base * 0.6, 0.15, 0.4);
  const double light_value = std::clamp(base * 1.5, 0.25, 0.6);
  return ColorPair{clamp_rgb(color_from_hsv(h, sigma, dark_value), 0.12, 0.5),
                   clamp_rgb(color_from_hsv(h, sigma * 0.7, light_value), 0.2, 0.7)};
}

Color solid_background_color(const ColorPair& target) {
  return blend(target.dark, target.light, 0.4);
}

Color approach_color(Color current, Color target, double speed, double dt) {
  // At speed 0.8 a frame of 0.016 s covers 1.28 percent of the remaining distance.
  return blend(current, target, std::min(1.0, speed * dt));
}

}  // namespace obb
