// The flicker colours of the colour effects: a colour jittered in hue, saturation and value.
#pragma once

#include "engine/random.h"
#include "obb/types.h"

namespace obb {

// From `base`: hue + a draw from [-0.1, 0.1] wrapped into [0, 1), saturation + a draw from
// [-0.2, 0.1] and value + a draw from [-0.1, 0.2], each clamped to [0, 1]; drawn in that order.
Color flicker_color(Color base, RandomGenerator& random);

}  // namespace obb
