// The bevelled, pseudo-3D look of a piece: the layered rim along its outline rings and the
// bevelled single cell used by the effects. Pure functions that draw onto a canvas.
#pragma once

#include <optional>
#include <vector>

#include "engine/canvas.h"
#include "obb/types.h"
#include "pieces/outline.h"

namespace obb {

// Rim settings of one piece, taken from its drawing fields at the start of a redraw.
struct BevelStyle {
  int layers = 11;             // get_dynamic_bevel_layers
  double outline_width = 1.0;  // width of each rim line
  double piece_size = 70.0;    // side of a cell: full-size cells keep every layer
  double light_factor = 0.4;   // bevel_light_factor
  double dark_factor = 0.3;    // bevel_dark_factor
  bool hard_bevel = true;      // use_hard_bevel
  double light_angle = 225.0;  // effect_light_angle (degrees)
};

// Layers of the rim for a board of `grid_size` cells per side (none: no board).
int get_dynamic_bevel_layers(std::optional<int> grid_size, int base_layers = 15,
                             int min_layers = 6);

// L = (cos a, sin a) with y downward; 225 degrees points up and to the left.
Vec2 light_vector(double angle_degrees);

// A path as a ring: points rounded, any closing repeat dropped, the first point appended once.
OutlinePath make_ring(const OutlinePath& path);

// How far each vertex shortens (positive) or lengthens (negative) the rim lines of layer `layer`
// meeting there, so that the layers mitre at the corners.
std::vector<double> calculate_corner_adjustments(const OutlinePath& ring, int layer,
                                                 const std::vector<size_t>& junctions,
                                                 double outline_width,
                                                 double width_override = -1.0);

// The layered rim of one ring: segments facing the light in the lit colour, the others shaded.
// `junctions` are the vertex indices that are diagonal junctions of the piece. Layer k is a line
// k widths inside the ring; at a corner the square where it meets the same layer of the next wall
// belongs to the line leaving the corner, so the layers meet in a mitre without a gap.
void draw_pseudo_3d_outline(Canvas& out, const OutlinePath& ring, Color display, Color lit,
                            Color shaded, const BevelStyle& style,
                            const std::vector<size_t>& junctions);

// One cell drawn as a bevelled tile: a face lit by the light angle (flat without one) and, without
// a global centre, a layered rim. `bevel_scale` thins the rim for the explode fragments.
void draw_tile_with_bevel(Canvas& out, Rect2 r, Color k, std::optional<double> light_angle,
                          std::optional<Vec2> global_center, double bevel_scale,
                          const BevelStyle& style);

}  // namespace obb
