// engine/src/sdl: the triangles of every drawn item, kept from frame to frame. An item's list is
// tessellated again only when it was recorded again (its revision), or when the transform or colour
// multiplier it is drawn with changed; every other item reuses what an earlier frame built. Text
// and texture commands stay commands, kept in their place between the stretches of triangles.
//
// A backend whose target samples each pixel at its centre may have the triangles that colour no
// pixel left out (pixel_coverage.h): a big board's pieces are a few pixels wide, and many of the
// thin lines of their rims fall between pixel centres.
//
// `Vertex` is the form the backend submits; the converter given to get() turns the tessellated
// mesh into it once per building (SDL's vertex, or the mesh vertex itself).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/draw_list.h"
#include "engine/mesh.h"
#include "engine/pixel_coverage.h"
#include "engine/tessellator.h"

namespace obb {

template <class Vertex>
class GeometryCache {
 public:
  // One stretch of an item's drawing, in order: triangles, or one text or texture command.
  struct Part {
    const DrawCommand* command = nullptr;  // text or texture; nullptr for triangles
    Transform2D transform;                 // where the command draws, in window pixels
    std::size_t first_vertex = 0;
    std::size_t vertex_count = 0;
    std::size_t first_index = 0;
    std::size_t index_count = 0;
    // The leading shapes that are fully opaque: their vertices and indices.
    std::size_t opaque_vertices = 0;
    std::size_t opaque_indices = 0;
  };

  struct Entry {
    std::uint64_t revision = 0;
    Transform2D transform;
    Color modulate;
    std::uint64_t build = 0;  // a number for this building of the entry, never given twice
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // into `vertices`
    std::vector<Part> parts;
    bool opaque = true;  // only fully opaque triangles: no text, texture or translucent shape
    Vec2 low, high;      // the box around the triangles (low > high when there are none)
    std::uint64_t used = 0;
  };

  // The geometry of `item` drawn with `transform` (its own, with the view's applied). Builds it
  // when it is new or out of date, calling convert(const Mesh&, std::vector<Vertex>&) to fill
  // the vertices; `rebuilt` says whether it did.
  template <class Convert>
  const Entry& get(const RenderItem& item, const Transform2D& transform, Convert&& convert,
                   bool& rebuilt) {
    Entry& entry = entries_[item.list];
    entry.used = frame_;
    rebuilt = item.list->revision == 0 || entry.revision != item.list->revision ||
              !(entry.transform == transform) || !(entry.modulate == item.modulate);
    if (rebuilt)
      build(entry, *item.list, transform, item.modulate, convert);
    return entry;
  }

  // Forgets the items that were not asked for since the last call.
  void end_frame() {
    for (auto it = entries_.begin(); it != entries_.end();)
      it = it->second.used == frame_ ? std::next(it) : entries_.erase(it);
    ++frame_;
  }

  std::size_t size() const { return entries_.size(); }

  // Whether items built from now on leave out the triangles that colour no pixel.
  void set_drop_empty_triangles(bool on) { drop_empty_ = on; }

 private:
  template <class Convert>
  void build(Entry& entry, const DrawList& list, const Transform2D& transform, Color modulate,
             Convert& convert) {
    entry.revision = list.revision;
    entry.transform = transform;
    entry.modulate = modulate;
    entry.build = ++last_build_;
    entry.parts.clear();
    entry.opaque = true;
    mesh_.clear();
    Transform2D current = transform;
    Part* shapes = nullptr;   // the stretch of triangles being filled
    bool lead_opaque = true;  // every shape of that stretch so far is opaque
    const auto add_shape = [&](const DrawCommand& command) {
      if (shapes == nullptr) {
        Part part;
        part.first_vertex = mesh_.vertices.size();
        part.first_index = mesh_.indices.size();
        entry.parts.push_back(part);
        shapes = &entry.parts.back();
        lead_opaque = true;
      }
      const std::size_t vertices_before = mesh_.vertices.size();
      Tessellator::add_shape(mesh_, command, current, modulate);
      bool shape_opaque = true;
      for (std::size_t k = vertices_before; k < mesh_.vertices.size() && shape_opaque; ++k)
        shape_opaque = opaque_alpha(mesh_.vertices[k].color.a);
      shapes->vertex_count = mesh_.vertices.size() - shapes->first_vertex;
      shapes->index_count = mesh_.indices.size() - shapes->first_index;
      lead_opaque = lead_opaque && shape_opaque;
      if (lead_opaque) {
        shapes->opaque_vertices = shapes->vertex_count;
        shapes->opaque_indices = shapes->index_count;
      }
      entry.opaque = entry.opaque && shape_opaque;
    };
    // Filled rectangles in a row that continue each other (the cells of a board) become one.
    Strip strip;
    const auto add_strip = [&] {
      if (strip.count == 1)
        add_shape(*strip.first);
      else if (strip.count > 1)
        add_shape(strip.quad());
      strip.count = 0;
    };
    for (const DrawCommand& command : list.commands) {
      if (const auto* fill = std::get_if<draw::FillRect>(&command)) {
        if (!strip.extend(*fill)) {
          add_strip();
          strip.start(command, *fill);
        }
        continue;
      }
      add_strip();
      if (const auto* set = std::get_if<draw::SetTransform>(&command)) {
        current = transform * set->transform;
        continue;
      }
      if (std::holds_alternative<draw::Text>(command) ||
          std::holds_alternative<draw::Texture>(command)) {
        Part part;
        part.command = &command;
        part.transform = current;
        entry.parts.push_back(part);
        entry.opaque = false;
        shapes = nullptr;
        continue;
      }
      add_shape(command);
    }
    add_strip();
    entry.low = {1e300, 1e300};
    entry.high = {-1e300, -1e300};
    for (const MeshVertex& v : mesh_.vertices) {
      entry.low = {std::min(entry.low.x, v.position.x), std::min(entry.low.y, v.position.y)};
      entry.high = {std::max(entry.high.x, v.position.x), std::max(entry.high.y, v.position.y)};
    }
    entry.vertices.clear();
    convert(mesh_, entry.vertices);
    if (drop_empty_)
      keep_covering_triangles(entry);
    else
      entry.indices = mesh_.indices;
  }

  // The mesh's triangles that may colour a pixel, into the entry, each stretch's counts with
  // them. The vertices stay as they are: a stretch's opaque vertices still come first.
  void keep_covering_triangles(Entry& entry) const {
    std::vector<int>& kept = entry.indices;
    kept.clear();
    kept.reserve(mesh_.indices.size());
    const auto at = [&](std::size_t k) {
      return mesh_.vertices[static_cast<std::size_t>(mesh_.indices[k])].position;
    };
    for (Part& part : entry.parts) {
      if (part.command != nullptr)
        continue;
      const std::size_t first = kept.size();
      const std::size_t opaque_end = part.first_index + part.opaque_indices;
      std::size_t opaque = 0;
      for (std::size_t t = part.first_index; t < part.first_index + part.index_count; t += 3) {
        if (!may_cover_a_pixel(at(t), at(t + 1), at(t + 2)))
          continue;
        kept.insert(kept.end(), mesh_.indices.begin() + static_cast<std::ptrdiff_t>(t),
                    mesh_.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
        if (t < opaque_end)
          opaque += 3;
      }
      part.first_index = first;
      part.index_count = kept.size() - first;
      part.opaque_indices = opaque;
    }
  }

  static bool opaque_alpha(double a) { return a >= 254.5 / 255.0; }

  // Filled rectangles of one colour that continue each other exactly, each below the last with
  // the same left and right edges, or each right of the last with the same top and bottom: drawn
  // as one quad whose corners are the very corners of the outer rectangles, they cover the pixels
  // the rectangles do (rasterizers share an edge between neighbours without gaps or overlap, and
  // whole-pixel snapping rounds the shared edge alike for both).
  struct Strip {
    const DrawCommand* first = nullptr;
    draw::FillRect last;
    int count = 0;
    bool down = false;  // the direction, once there are two

    static bool positive(const Rect2& r) { return r.size.x > 0.0 && r.size.y > 0.0; }
    void start(const DrawCommand& command, const draw::FillRect& rect) {
      first = &command;
      last = rect;
      count = 1;
    }
    bool extend(const draw::FillRect& next) {
      if (count == 0 || !(next.color == last.color) || !positive(next.rect) || !positive(last.rect))
        return false;
      const Rect2& l = last.rect;
      const Rect2& n = next.rect;
      const bool below = n.position.x == l.position.x && n.size.x == l.size.x &&
                         n.position.y == l.position.y + l.size.y;
      const bool right = n.position.y == l.position.y && n.size.y == l.size.y &&
                         n.position.x == l.position.x + l.size.x;
      if (!(count == 1 ? below || right : (down ? below : right)))
        return false;
      down = below;
      last = next;
      ++count;
      return true;
    }
    DrawCommand quad() const {
      const Vec2 low = std::get<draw::FillRect>(*first).rect.position;
      const Vec2 high = last.rect.position + last.rect.size;
      const Color c = last.color;
      return draw::Quad{{low, Vec2{high.x, low.y}, high, Vec2{low.x, high.y}}, {c, c, c, c}};
    }
  };

  std::unordered_map<const DrawList*, Entry> entries_;
  Mesh mesh_;  // scratch for one building
  bool drop_empty_ = false;
  std::uint64_t frame_ = 1;
  std::uint64_t last_build_ = 0;
};

}  // namespace obb
