// engine/src/sdl: draws the scene's render items with an SDL_Renderer: every command becomes
// triangles for SDL_RenderGeometry, with the item's transform and colour multiplier applied, and
// the logical view is scaled into the window between black bars.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/draw_list.h"
#include "engine/logical_view.h"
#include "engine/mesh.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace obb {

class TextureCache;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer);  // not owned; must outlive this object
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the whole target, then draws the items into the view's viewport. Does not present.
  void render(const std::vector<RenderItem>& items, const LogicalView& view);

 private:
  void draw_item(const RenderItem& item, const Transform2D& view_transform);
  // Tessellates a shape into the batch; the first shape that is not fully opaque ends a batch of
  // opaque shapes, which is drawn without blending (much less work for the rasterizer).
  void add_shape(const DrawCommand& command, const Transform2D& transform, Color modulate);
  void draw_text(const draw::Text& text, const Transform2D& transform, Color modulate);
  void draw_texture(const draw::Texture& texture, const Transform2D& transform, Color modulate);
  // Draws the batch and empties it.
  void flush(SDL_Texture* texture = nullptr);
  // Draws the batch's first vertices and indices as they stand.
  void submit(SDL_Texture* texture, std::size_t vertex_count, std::size_t index_count);

  SDL_Renderer* renderer_;
  std::unique_ptr<TextureCache> textures_;
  Mesh mesh_;                         // the batch; emptied, not freed, after each draw
  std::vector<SDL_Vertex> vertices_;  // the batch in SDL's form, kept across draws
  bool mesh_blends_ = false;          // the batch holds a shape that is not fully opaque
  // SDL's software renderer turns a pair of triangles that forms an axis-aligned rectangle into
  // an integer rectangle, truncating its position and size apart, so that rectangles meeting at a
  // fractional coordinate leave a one-pixel seam between them. Whole-pixel corners for such
  // rectangles avoid it.
  bool snap_to_pixels_ = false;
};

}  // namespace obb
