// The turn of the light in the light-spin celebration, in degrees: it starts where the light
// rests and goes once round.
#pragma once

namespace obb {

inline constexpr double LIGHT_START = 225.0;
inline constexpr double LIGHT_END = 585.0;

}  // namespace obb
