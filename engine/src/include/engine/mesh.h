// engine/src/sdl: triangles ready for SDL_RenderGeometry, built by the tessellator from draw
// commands.
#pragma once

#include <vector>

#include "obb/types.h"

namespace obb {

struct MeshVertex {
  Vec2 position;  // window pixels
  Color color;    // final colour, modulate applied
  Vec2 uv;        // texture coordinates (unused without a texture)
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;  // three per triangle

  bool empty() const { return indices.empty(); }
  void clear() {
    vertices.clear();
    indices.clear();
  }
  int add_vertex(Vec2 position, Color color, Vec2 uv = {}) {
    vertices.push_back({position, color, uv});
    return static_cast<int>(vertices.size()) - 1;
  }
  void add_triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
};

}  // namespace obb
