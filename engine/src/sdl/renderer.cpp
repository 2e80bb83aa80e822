/*
 * Draws a frame's items in order through an SDL renderer. Geometry is built first, then long
 * unchanged runs are matched with pictures, and only then is the window cleared and drawn. Shapes
 * gather in one batch, while text, images and pictures go out at once; whatever breaks a batch
 * must flush it first, or items would appear in the wrong order. The caches drop what the frame
 * did not use at its end.
 */
#include "engine/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/font.h"
#include "engine/tessellator.h"
#include "layer_cache.h"
#include "texture_cache.h"

namespace obb {

namespace {

Uint8 to_byte(double channel) {
  // Clamped before scaling, so an overbright 1.3 becomes 255 instead of wrapping round; 0.5 gives
  // 127.5, which rounds to 128.
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

SDL_Vertex to_sdl(const MeshVertex& v) {
  SDL_Vertex out;
  out.position = {static_cast<float>(v.position.x), static_cast<float>(v.position.y)};
  out.color = {to_byte(v.color.r), to_byte(v.color.g), to_byte(v.color.b), to_byte(v.color.a)};
  out.tex_coord = {static_cast<float>(v.uv.x), static_cast<float>(v.uv.y)};
  return out;
}

// Rounds the corners of every pair of consecutive triangles that forms an axis-aligned rectangle
// (four distinct vertices on two x and two y values), the shape SDL's software renderer fills as
// an integer rectangle.
template <class Vertex>
void snap_rectangles_to_pixels(std::vector<Vertex>& vertices, const int* indices,
                               std::size_t index_count) {
  // Looks at two triangles at a time but moves on by one when they do not match, so a rectangle
  // may start at any triangle of the list.
  for (std::size_t t = 0; t + 6 <= index_count; t += 3) {
    std::array<int, 4> corners{};
    int count = 0;
    bool distinct_four = true;
    for (std::size_t k = t; k < t + 6 && distinct_four; ++k) {
      const int v = indices[k];
      // Vertices are told apart by index, not by position: 0,1,2 and 0,2,3 give the four corners
      // 0,1,2,3.
      if (std::find(corners.begin(), corners.begin() + count, v) != corners.begin() + count)
        continue;
      if (count == 4)
        distinct_four = false;
      else
        corners[static_cast<std::size_t>(count++)] = v;
    }
    if (!distinct_four || count != 4)
      continue;
    const SDL_FPoint first = vertices[static_cast<std::size_t>(corners[0])].position;
    float other_x = first.x, other_y = first.y;
    bool rectangle = true;
    // Every x must be the first corner's or one single other value, and likewise every y. Corners
    // at x 10.4 and 20.6 and y 5.2 and 9.7 pass and are moved to 10, 21, 5 and 10; a third x value
    // fails the test.
    for (int v : corners) {
      const SDL_FPoint p = vertices[static_cast<std::size_t>(v)].position;
      if (p.x != first.x) {
        rectangle = rectangle && (other_x == first.x || other_x == p.x);
        other_x = p.x;
      }
      if (p.y != first.y) {
        rectangle = rectangle && (other_y == first.y || other_y == p.y);
        other_y = p.y;
      }
    }
    // No second value on an axis means the shape has no width or height, and it is left as it is.
    if (!rectangle || other_x == first.x || other_y == first.y)
      continue;
    for (int v : corners) {
      SDL_FPoint& p = vertices[static_cast<std::size_t>(v)].position;
      p = {std::round(p.x), std::round(p.y)};
    }
    t += 3;  // the pair's second triangle
  }
}

std::array<Vec2, 4> corners_of(const Rect2& r, const Transform2D& t) {
  // Goes round the rectangle from its top left corner. Each corner is transformed by itself, so a
  // turned item gives a turned quad.
  const Vec2 p = r.position;
  const Vec2 s = r.size;
  return {t.apply(p), t.apply({p.x + s.x, p.y}), t.apply(p + s), t.apply({p.x, p.y + s.y})};
}

// The clip rect of an item, from view pixels to whole window pixels, inside the viewport.
SDL_Rect clip_in_window(const Rect2& clip, const Transform2D& view_transform,
                        const SDL_Rect& port) {
  // Two opposite corners are enough because the view transform only scales and shifts.
  const Vec2 lo = view_transform.apply(clip.position);
  const Vec2 hi = view_transform.apply(clip.position + clip.size);
  // Edges are rounded, not the size, so two clips that share an edge in the view still meet
  // exactly in the window.
  const int x0 = std::max(port.x, static_cast<int>(std::lround(lo.x)));
  const int y0 = std::max(port.y, static_cast<int>(std::lround(lo.y)));
  const int x1 = std::min(port.x + port.w, static_cast<int>(std::lround(hi.x)));
  const int y1 = std::min(port.y + port.h, static_cast<int>(std::lround(hi.y)));
  // A clip wholly outside the viewport gets a size of zero, never a negative one.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(std::make_unique<TextureCache>(renderer)) {
  // The batch buffer is grown once, to a batch's most, not by doubling over a big first frame.
  batch_vertices_.reserve(BATCH_VERTICES);
  batch_indices_.reserve(2 * BATCH_VERTICES);
  SDL_RendererInfo info;
  // Without the renderer's details both flags below keep their initial values.
  if (SDL_GetRendererInfo(renderer, &info) != 0)
    return;
  snap_to_pixels_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The accelerated renderers sample each pixel once, at its centre, unless an OpenGL context
  // was made with sample buffers (SDL asks for none unless told to).
  int sample_buffers = 0;
  const bool opengl = info.name != nullptr && std::string_view(info.name).starts_with("opengl");
  if (opengl && SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &sample_buffers) != 0)
    sample_buffers = 1;  // unknown: taken as multisampled
  // Multisampling can light a pixel whose centre a triangle misses, so it rules centre sampling
  // out.
  centre_sampled_ = !snap_to_pixels_ && sample_buffers == 0;
}

bool Renderer::set_drop_empty_triangles(bool on) {
  // The request is honoured only with centre sampling; the return value tells the caller whether
  // dropping is really on.
  const bool dropping = on && centre_sampled_;
  geometry_.set_drop_empty_triangles(dropping);
  return dropping;
}

// Defaulted here, where LayerCache and TextureCache are complete types, as deleting them through
// unique_ptr requires.
Renderer::~Renderer() = default;

void Renderer::set_layer_cache(bool on, std::size_t min_triangles) {
  min_layer_triangles_ = min_triangles;
  // Switching off destroys the kept pictures; switching on again while already on keeps them and
  // changes only the threshold.
  if (!on)
    layers_.reset();
  else if (!layers_)
    layers_ = std::make_unique<LayerCache>(renderer_);
}

void Renderer::render(const std::vector<RenderItem>& items, const LogicalView& view) {
  const Transform2D view_transform = view.to_window_transform();
  frame_.clear();
  for (const RenderItem& item : items) {
    if (item.list != nullptr)
      frame_.push_back({&item, nullptr, false});
  }
  // Fills in each frame entry's geometry and whether it was rebuilt; plan_runs and the drawing
  // below depend on both.
  build_geometry(view_transform);
  const Rect2 port = view.viewport();
  const SDL_Rect clip{static_cast<int>(std::lround(port.position.x)),
                      static_cast<int>(std::lround(port.position.y)),
                      static_cast<int>(std::lround(port.size.x)),
                      static_cast<int>(std::lround(port.size.y))};
  runs_.clear();
  // Must come before the clear, since making a picture paints over the window.
  if (layers_)
    plan_runs(clip);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Black covers the side bars and wipes whatever plan_runs left in the window.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, &clip);
  // True while an item's own clip is set instead of the viewport's.
  bool clipping = false;
  std::size_t next_run = 0;
  pictures_drawn_ = 0;
  // Reset after the planning, so triangles spent on painting new pictures are not counted.
  triangles_drawn_ = 0;
  for (std::size_t i = 0; i < frame_.size();) {
    // Runs are stored in ascending order without overlap, so one cursor is enough. A run from 2 to
    // 5 replaces items 2, 3 and 4, and drawing goes on at 5.
    if (next_run < runs_.size() && runs_[next_run].first == i) {
      const Run& run = runs_[next_run++];
      flush();
      // Runs hold no clipped items, so a clip left by the item before must not cut the picture.
      if (clipping)
        SDL_RenderSetClipRect(renderer_, &clip);
      clipping = false;
      SDL_RenderCopy(renderer_, run.texture, nullptr, &run.box);
      ++pictures_drawn_;
      i = run.end;
      continue;
    }
    const RenderItem& item = *frame_[i].item;
    // Also taken by the first unclipped item after a clipped one, which puts the viewport's clip
    // back.
    if (item.clipped || clipping) {
      flush();  // the clip applies to what is drawn from here on
      const SDL_Rect rect = item.clipped ? clip_in_window(item.clip, view_transform, clip) : clip;
      SDL_RenderSetClipRect(renderer_, &rect);
      clipping = item.clipped;
    }
    draw_item(*frame_[i].entry, item.modulate);
    ++i;
  }
  flush();
  geometry_.end_frame();
  if (layers_)
    layers_->end_frame();
  textures_->end_frame();
}

void Renderer::plan_runs(const SDL_Rect& clip) {
  for (std::size_t first = 0; first < frame_.size();) {
    std::size_t end = first;
    // A run is the longest stretch of items that were not rebuilt, are opaque and have no clip of
    // their own; anything else ends it.
    while (end < frame_.size() && !frame_[end].rebuilt && frame_[end].entry->opaque &&
           !frame_[end].item->clipped)
      ++end;
    if (end == first) {
      ++first;
      continue;
    }
    std::size_t triangles = 0;
    // Also read by paint_run, which keeps the picture under these numbers, so it must not change
    // before that call.
    run_builds_.clear();
    // The bounds start inside out, so the first entry's bounds replace them.
    Vec2 low{1e300, 1e300};
    Vec2 high{-1e300, -1e300};
    for (std::size_t k = first; k < end; ++k) {
      const Geometry::Entry& entry = *frame_[k].entry;
      triangles += entry.indices.size() / 3;
      run_builds_.push_back(entry.build);
      low = {std::min(low.x, entry.low.x), std::min(low.y, entry.low.y)};
      high = {std::max(high.x, entry.high.x), std::max(high.y, entry.high.y)};
    }
    // The whole pixels around the run, inside the clip.
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(low.x)) - 1);
    // One pixel is added on each side: bounds from 10.4 to 20.2 give 9 to 22, a box 13 wide,
    // before the clip cuts it.
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(low.y)) - 1);
    const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(high.x)) + 1);
    const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(high.y)) + 1);
    // Runs that are too short, or that lie outside the viewport, are drawn as ordinary triangles.
    if (triangles >= min_layer_triangles_ && x1 > x0 && y1 > y0) {
      SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
      SDL_Texture* texture = layers_->find(run_builds_, box);
      // Asked only after a miss, because asking also notes the run for the next frame. Without a
      // texture the run is not recorded, and its items are drawn one by one.
      if (texture == nullptr && layers_->wants(run_builds_))
        texture = paint_run(first, end, clip, box);
      if (texture != nullptr)
        runs_.push_back({first, end, texture, box});
    }
    first = end;
  }
}

SDL_Texture* Renderer::paint_run(std::size_t first, std::size_t end, const SDL_Rect& clip,
                                 const SDL_Rect& box) {
  // Two passes, over black and then over white, with the same clip and drawing code as the real
  // frame, so the pixels match it.
  for (std::vector<Uint32>* pixels : {&on_black_, &on_white_}) {
    const Uint8 ground = pixels == &on_black_ ? 0 : 255;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ground, ground, ground, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &clip);
    for (std::size_t k = first; k < end; ++k)
      draw_item(*frame_[k].entry, frame_[k].item->modulate);
    // Triangles still waiting in the batch would be missing from the pixels read next.
    flush();
    pixels->resize(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h));
    // Rows are packed without padding, four bytes a pixel, which is the layout keep() expects.
    if (SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_ARGB8888, pixels->data(),
                             box.w * 4) != 0)
      return nullptr;
  }
  return layers_->keep(run_builds_, box, on_black_, on_white_);
}

void Renderer::build_geometry(const Transform2D& view_transform) {
  jobs_.clear();
  for (Drawn& drawn : frame_) {
    const RenderItem& item = *drawn.item;
    // The address is used until the frame is drawn, so later calls to find must leave entries
    // already returned where they are.
    Geometry::Entry& entry = geometry_.find(item, view_transform * item.transform, drawn.rebuilt);
    drawn.entry = &entry;
    // Only changed items become jobs; the others reuse the vertices of an earlier frame.
    if (drawn.rebuilt)
      jobs_.push_back({&entry, item.list, entry.build});
  }
  // Called from the building threads: reads nothing that changes while they run.
  geometry_.build_all(jobs_, [snap = snap_to_pixels_](const Mesh& mesh,
                                                      std::vector<ShapeVertex>& out) {
    out.reserve(mesh.vertices.size());
    // The vertices of a shape share its colour: it is turned into bytes once a run.
    Color last{-1.0, -1.0, -1.0, -1.0};
    SDL_Color bytes{};
    for (const MeshVertex& v : mesh.vertices) {
      // The first vertex differs from the starting colour and is converted; a shape of 40 vertices
      // in one colour then needs a single conversion.
      if (!(v.color == last)) {
        last = v.color;
        bytes = to_sdl(v).color;
      }
      out.push_back({{static_cast<float>(v.position.x), static_cast<float>(v.position.y)}, bytes});
    }
    if (snap)
      snap_rectangles_to_pixels(out, mesh.indices.data(), mesh.indices.size());
  });
}

void Renderer::draw_item(const Geometry::Entry& entry, Color modulate) {
  // Parts are drawn in their stored order. One without a command holds built shapes whose colours
  // are already in the vertices, so modulate is passed on only for text and images.
  for (const Geometry::Part& part : entry.parts) {
    if (part.command == nullptr)
      add_shapes(entry, part);
    else if (const auto* text = std::get_if<draw::Text>(part.command))
      draw_text(*text, part.transform, modulate);
    else if (const auto* texture = std::get_if<draw::Texture>(part.command))
      draw_texture(*texture, part.transform, modulate);
  }
}

void Renderer::append(const Geometry::Entry& entry, std::size_t first_vertex,
                      std::size_t vertex_count, std::size_t first_index, std::size_t index_count) {
  // A part is never split here: one larger than the limit goes whole into an empty batch, and the
  // buffer grows for it.
  if (!batch_vertices_.empty() && batch_vertices_.size() + vertex_count > BATCH_VERTICES) {
    // A full batch goes out as it is; the next one goes on blending if this one did.
    const bool blends = batch_blends_;
    flush();
    batch_blends_ = blends;
  }
  // Shifts indices from the entry's numbering to the batch's. With 100 vertices waiting and a part
  // starting at vertex 40, base is 60, so index 42 becomes 102. It may be negative, hence the
  // signed type.
  const int base = static_cast<int>(batch_vertices_.size()) - static_cast<int>(first_vertex);
  batch_vertices_.insert(
      batch_vertices_.end(), entry.vertices.begin() + static_cast<std::ptrdiff_t>(first_vertex),
      entry.vertices.begin() + static_cast<std::ptrdiff_t>(first_vertex + vertex_count));
  for (std::size_t k = first_index; k < first_index + index_count; ++k)
    batch_indices_.push_back(entry.indices[k] + base);
}

void Renderer::add_shapes(const Geometry::Entry& entry, const Geometry::Part& part) {
  // Opaque shapes may join a blending batch, since full alpha covers what lies below anyway; this
  // avoids a further draw call.
  if (batch_blends_ || part.opaque_indices == part.index_count) {
    append(entry, part.first_vertex, part.vertex_count, part.first_index, part.index_count);
    return;
  }
  // The opaque shapes so far go out as a batch of their own, without blending; the first shape
  // that is not fully opaque starts the next batch, which blends.
  append(entry, part.first_vertex, part.opaque_vertices, part.first_index, part.opaque_indices);
  flush();
  append(entry, part.first_vertex + part.opaque_vertices, part.vertex_count - part.opaque_vertices,
         part.first_index + part.opaque_indices, part.index_count - part.opaque_indices);
  // Set after the flush above, which clears it.
  batch_blends_ = true;
}

void Renderer::draw_text(const draw::Text& text, const Transform2D& transform, Color modulate) {
  const Font* font = Font::get(text.font_size);
  if (font == nullptr || text.text.empty())
    return;
  // Glyphs are rasterized at the size they cover on screen, so scaled text stays sharp; their
  // placement still follows the measurements of the font size asked for.
  const int pixel_size =
      std::max(1, static_cast<int>(std::lround(text.font_size * Tessellator::scale_of(transform))));
  const Font* raster = Font::get(pixel_size);
  if (raster == nullptr)
    return;
  const double unit = static_cast<double>(font->size()) / raster->size();
  const Color color = multiply(text.color, modulate);
  // The text's position is the baseline of its first line, so each quad starts one ascent above
  // it.
  double baseline = text.position.y;
  std::string_view rest = text.text;
  while (true) {
    const std::size_t end = rest.find('\n');
    // On the last line end is npos, and substr then takes all that remains.
    const std::string line(rest.substr(0, end));
    const TextureCache::TextLine rendered = textures_->text(line, pixel_size);
    // A line without a texture draws nothing, yet the baseline still moves down below, so blank
    // lines keep their height.
    if (rendered.texture != nullptr) {
      const Rect2 rect{{text.position.x, baseline - raster->ascent() * unit},
                       {rendered.width * unit, rendered.height * unit}};
      add_quad(rendered.texture, corners_of(rect, transform), color);
    }
    if (end == std::string_view::npos)
      break;
    rest = rest.substr(end + 1);
    // Uses the requested font's line height, not the raster's, so line spacing does not jump as
    // the scale changes.
    baseline += font->line_height();
  }
}

void Renderer::draw_texture(const draw::Texture& texture, const Transform2D& transform,
                            Color modulate) {
  SDL_Texture* gpu = textures_->image(texture.image);
  // An image without a texture is skipped; the rest of the item is still drawn.
  if (gpu == nullptr)
    return;
  add_quad(gpu, corners_of(texture.rect, transform), multiply(texture.modulate, modulate));
}

void Renderer::add_quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color color) {
  // The quad is drawn at once, so shapes queued before it must go out first to stay beneath it.
  flush();
  quad_.clear();
  Tessellator::add_textured_quad(quad_, corners, color);
  quad_vertices_.clear();
  for (const MeshVertex& v : quad_.vertices)
    quad_vertices_.push_back(to_sdl(v));
  // The same snapping as for shapes, so a picture's edges line up with those of rectangles around
  // it.
  if (snap_to_pixels_)
    snap_rectangles_to_pixels(quad_vertices_, quad_.indices.data(), quad_.indices.size());
  // Drawn with its texture's blend mode.
  triangles_drawn_ += quad_.indices.size() / 3;
  SDL_RenderGeometry(renderer_, texture, quad_vertices_.data(),
                     static_cast<int>(quad_vertices_.size()), quad_.indices.data(),
                     static_cast<int>(quad_.indices.size()));
}

void Renderer::flush() {
  if (batch_indices_.empty())
    return;
  // Opaque batches overwrite the target without reading it; only batches with translucent shapes
  // pay for blending.
  SDL_SetRenderDrawBlendMode(renderer_, batch_blends_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  triangles_drawn_ += batch_indices_.size() / 3;
  // SDL copies the geometry into its command queue, so one buffer serves every batch. Shapes
  // have no texture, so no texture coordinates.
  constexpr int STRIDE = sizeof(ShapeVertex);
  // Positions and colours are read from the same array of ShapeVertex, each starting at its own
  // field and stepping by the whole struct.
  SDL_RenderGeometryRaw(renderer_, nullptr, &batch_vertices_.data()->position.x, STRIDE,
                        &batch_vertices_.data()->color, STRIDE, nullptr, 0,
                        static_cast<int>(batch_vertices_.size()), batch_indices_.data(),
                        static_cast<int>(batch_indices_.size()), sizeof(int));
  batch_vertices_.clear();
  batch_indices_.clear();
  // The next batch starts as opaque; append restores the flag when it has only split a full one.
  batch_blends_ = false;
}

}  // namespace obb
