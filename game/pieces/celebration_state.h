// The state of a piece's completion effect: written by the effects, read by the drawing. Neutral
// values draw the piece as it is at rest.
#pragma once

#include <map>

#include "obb/types.h"

namespace obb {

struct CelebrationState {
  bool is_celebrating = false;
  Color original_color{0.0, 0.0, 1.0, 1.0};
  double effect_scale_x = 1.0;
  double effect_scale_y = 1.0;
  double effect_rotation = 0.0;  // degrees
  Vec2 effect_translation;
  double effect_light_angle = 225.0;  // degrees
  bool use_orbit_effect = false;
  bool use_pixelated_effect = false;
  bool use_per_tile_effects = false;
  bool use_light_spin_effect = false;
  bool use_exploding_effect = false;
  std::map<Cell, Color> tile_color_variations;
  std::map<Cell, double> tile_effect_scales_x;
  std::map<Cell, double> tile_effect_scales_y;
  std::map<Cell, double> tile_effect_rotations;
  std::map<Cell, Vec2> tile_draw_offsets;
  std::map<Cell, double> tile_effect_insets;
  std::map<Cell, double> tile_light_angles;
  bool is_exploding_state = false;
  double explosion_progress = 0.0;
};

}  // namespace obb
