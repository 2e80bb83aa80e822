// engine/src/sdl: draws the scene's render items with an SDL_Renderer: every command becomes
// triangles for SDL_RenderGeometry, with the item's transform and colour multiplier applied, and
// the logical view is scaled into the window between black bars. The triangles of an item are
// kept until it changes (GeometryCache), so a frame tessellates only the items that did.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/draw_list.h"
#include "engine/geometry_cache.h"
#include "engine/logical_view.h"
#include "engine/mesh.h"

namespace obb {

class LayerCache;
class TextureCache;

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer);  // not owned; must outlive this object
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the whole target, then draws the items into the view's viewport. Does not present.
  void render(const std::vector<RenderItem>& items, const LogicalView& view);
  // Keeps long runs of unchanged items as pictures (LayerCache), for a window that draws the
  // same board frame after frame; off by default. The pixels are the same either way. Runs of
  // fewer triangles than `min_triangles` are cheaper to draw than to keep.
  static constexpr std::size_t MIN_LAYER_TRIANGLES = 20000;
  void set_layer_cache(bool on, std::size_t min_triangles = MIN_LAYER_TRIANGLES);
  // Leaves out of the items built from now on the triangles that colour no pixel
  // (pixel_coverage.h), which a renderer that samples pixels at their centres does not draw anyway;
  // off by default. The pixels are the same either way. Refused (false) by SDL's software renderer,
  // whose rectangles and triangles are rounded to whole and half pixels, and by a multisampled
  // target.
  bool set_drop_empty_triangles(bool on);
  // How many runs the last render drew from kept pictures.
  std::size_t pictures_drawn() const { return pictures_drawn_; }
  // How many triangles the last render sent for its frame (shapes, glyphs and images); a kept
  // picture counts none, and painting a new one is not counted.
  std::size_t triangles_drawn() const { return triangles_drawn_; }

 private:
  // A vertex of the kept triangles. They are never textured (text and images are drawn as
  // commands of their own), so they go without texture coordinates: 12 bytes, not 20.
  struct ShapeVertex {
    SDL_FPoint position;
    SDL_Color color;
  };
  using Geometry = GeometryCache<ShapeVertex>;
  // The most vertices a batch gathers before it is drawn (unless one stretch alone has more): a
  // big board's frame goes out in a few batches through one buffer that stays small, instead of
  // one buffer as large as the frame, fresh memory on the first.
  static constexpr std::size_t BATCH_VERTICES = 1 << 16;

  struct Drawn {
    const RenderItem* item;
    const Geometry::Entry* entry;
    bool rebuilt;  // this frame
  };

  // Each item's triangles from the cache, built again where the item changed.
  void build_geometry(const Transform2D& view_transform);
  // Finds this frame's runs of items that a picture may serve (unchanged since the last frame,
  // unclipped, only opaque triangles, many of them) and the pictures that serve them, painting
  // the new ones first.
  void plan_runs(const SDL_Rect& clip);
  // Paints the run into the window over black and over white and keeps it; nullptr on failure.
  SDL_Texture* paint_run(std::size_t first, std::size_t end, const SDL_Rect& clip,
                         const SDL_Rect& box);
  void draw_item(const Geometry::Entry& entry, Color modulate);
  // Adds a stretch of triangles to the batch; the first shape that is not fully opaque ends a
  // batch of opaque shapes, which is drawn without blending (much less work for the rasterizer).
  void add_shapes(const Geometry::Entry& entry, const Geometry::Part& part);
  void append(const Geometry::Entry& entry, std::size_t first_vertex, std::size_t vertex_count,
              std::size_t first_index, std::size_t index_count);
  void draw_text(const draw::Text& text, const Transform2D& transform, Color modulate);
  void draw_texture(const draw::Texture& texture, const Transform2D& transform, Color modulate);
  // Draws one textured quad (corners in window pixels) on its own.
  void add_quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color color);
  // Draws the batch and empties it.
  void flush();

  SDL_Renderer* renderer_;
  std::unique_ptr<TextureCache> textures_;
  Geometry geometry_;
  std::vector<ShapeVertex> batch_vertices_;  // the batch; emptied, not freed, after each draw
  std::vector<int> batch_indices_;
  bool batch_blends_ = false;  // the batch holds a shape that is not fully opaque
  Mesh quad_;                  // scratch for a textured quad
  std::vector<SDL_Vertex> quad_vertices_;
  std::unique_ptr<LayerCache> layers_;
  std::size_t min_layer_triangles_ = MIN_LAYER_TRIANGLES;
  std::vector<Drawn> frame_;  // this frame's items and their geometry
  std::vector<Geometry::Job> jobs_;
  std::vector<std::uint64_t> run_builds_;
  std::size_t pictures_drawn_ = 0;
  std::size_t triangles_drawn_ = 0;
  struct Run {
    std::size_t first, end;  // in frame_
    SDL_Texture* texture;    // its picture
    SDL_Rect box;            // where the picture goes, in window pixels
  };
  std::vector<Run> runs_;  // this frame's runs drawn from pictures, in draw order
  std::vector<Uint32> on_black_, on_white_;
  // SDL's software renderer turns a pair of triangles that forms an axis-aligned rectangle into
  // an integer rectangle, truncating its position and size apart, so that rectangles meeting at a
  // fractional coordinate leave a one-pixel seam between them. Whole-pixel corners for such
  // rectangles avoid it.
  bool snap_to_pixels_ = false;
  bool centre_sampled_ = false;  // one sample a pixel, at its centre
};

}  // namespace obb
