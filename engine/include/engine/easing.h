// engine/src/core: the standard easing curves: transition (curve shape) by direction.
#pragma once

namespace obb {

enum class Trans { Linear, Sine, Quad, Quart, Expo, Back, Elastic };
enum class Ease { In, Out, InOut };

// Eased progress for t in [0, 1] (clamped). Exactly 0 at t = 0 and 1 at t = 1 for every curve;
// back and elastic overshoot in between. Back uses the usual constant 1.70158.
double ease(Trans trans, Ease ease, double t);

}  // namespace obb
