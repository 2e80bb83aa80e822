// Colour maths of the animated background: the multi-stop ramp, the pair derived from the pieces'
// colours, the solid colour and the per-frame approach of the drawn colours to their targets.
#pragma once

#include <optional>
#include <span>

#include "obb/types.h"

namespace obb {

struct ColorPair {
  Color dark;
  Color light;
};

// The ramp dark -> A1 -> mid -> A2 -> light at 0, 0.2, 0.5, 0.8, 1; the two animated stops drift
// in hue with the animation clock. Outside 0..1 the light colour.
Color get_multi_stop_color(double t, const ColorPair& current, double animation_time);

// The colour of position t for strips and mesh cells: the ramp, or a straight blend.
Color gradient_position_color(double t, const ColorPair& current, double animation_time,
                              bool use_multi_stop_gradient);

// The target pair contrasting with the given piece colours; none for an empty list.
std::optional<ColorPair> adapted_background_colors(std::span<const Color> piece_colors);

// What the "solid" type fills the screen with: the target dark blended toward the light by 0.4.
Color solid_background_color(const ColorPair& target);

// One frame of the exponential approach: the fraction speed x dt of the remaining distance,
// capped at the whole of it so that a long frame lands on the target instead of overshooting.
Color approach_color(Color current, Color target, double speed, double dt);

}  // namespace obb
