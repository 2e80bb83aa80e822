// engine/src/sdl: turns the untextured draw commands into triangles. Pure: no SDL, so it is tested
// directly.
#pragma once

#include <span>
#include <vector>

#include "engine/draw_list.h"
#include "engine/mesh.h"
#include "obb/color_mix.h"

namespace obb {

class Tessellator {
 public:
  // Triangles of a simple polygon (convex or concave, either winding) by ear clipping, as index
  // triples into `points`. Repeated and collinear points are tolerated; a self-intersecting
  // outline still gets a fan so that something is drawn.
  static std::vector<int> triangulate(std::span<const Vec2> points);

  // Appends the triangles of a shape command, its points mapped by `transform` and its colours
  // multiplied by `modulate`. Text, Texture and SetTransform are the renderer's, not handled here.
  static void add_shape(Mesh& mesh, const DrawCommand& command, const Transform2D& transform,
                        Color modulate);

  // A textured quad: `corners` clockwise from the top-left, already in window pixels.
  static void add_textured_quad(Mesh& mesh, const std::array<Vec2, 4>& corners, Color color,
                                Vec2 uv_min = {0.0, 0.0}, Vec2 uv_max = {1.0, 1.0});

  // Pixel scale of a transform (square root of its area factor), used to pick circle segment
  // counts and font pixel sizes.
  static double scale_of(const Transform2D& transform);
};

}  // namespace obb
