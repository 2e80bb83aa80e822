// How a piece is drawn: its colours besides its own, the rim and bevel, the inset rendering and
// the developer's debug drawing.
#pragma once

#include "obb/types.h"

namespace obb {

struct PieceLook {
  Color barrier_color{0.3, 0.3, 0.3, 1.0};
  Color celebration_color{0.8, 0.8, 0.4, 1.0};
  double outline_width = 1.0;
  bool use_pseudo_3d = true;
  bool use_hard_bevel = true;
  double bevel_light_factor = 0.4;
  double bevel_dark_factor = 0.3;
  int base_bevel_layers = 15;
  int min_bevel_layers = 6;
  bool use_inset_rendering = true;
  double piece_shrink = 0.5;
  bool debug_rendering = false;
  bool show_debug_info = false;
};

}  // namespace obb
