// engine/src/sdl: the triangles of every drawn item, kept from frame to frame. An item's list is
// tessellated again only when it was recorded again (its revision), or when the transform or colour
// multiplier it is drawn with changed; every other item reuses what an earlier frame built. Text
// and texture commands stay commands, kept in their place between the stretches of triangles.
//
// A backend whose target samples each pixel at its centre may have the triangles that colour no
// pixel left out (pixel_coverage.h): a big board's pieces are a few pixels wide, and many of the
// thin lines of their rims fall between pixel centres.
//
// `Vertex` is the form the backend submits; the converter given to build_all() turns the
// tessellated mesh into it once per building (SDL's vertex, or the mesh vertex itself).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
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

  // The entry of `item` drawn with `transform` (its own, with the view's applied), and whether it
  // is out of date: it then takes the new transform and multiplier and a new build number, and is
  // built by build_all() before it is drawn.
  Entry& find(const RenderItem& item, const Transform2D& transform, bool& stale) {
    Entry& entry = entries_[item.list];
    entry.used = frame_;
    stale = item.list->revision == 0 || entry.revision != item.list->revision ||
            !(entry.transform == transform) || !(entry.modulate == item.modulate);
    if (stale) {
      entry.revision = item.list->revision;
      entry.transform = transform;
      entry.modulate = item.modulate;
      entry.build = ++last_build_;
    }
    return entry;
  }

  // Builds the entries that find() found out of date, each from its item's list; a job whose
  // entry was found again later (an item's list drawn twice) is left to the later one. Many
  // commands are shared out: helper threads and this one take the next few jobs in turn until
  // none is left, each with a scratch mesh of its own, so that a helper the system is slow to
  // run holds nothing up; `convert` may be called from several threads at once. The result is
  // the same whichever thread builds which entry.
  struct Job {
    Entry* entry;
    const DrawList* list;
    std::uint64_t build;  // the entry's build number when it was found out of date
  };
  template <class Convert>
  void build_all(const std::vector<Job>& jobs, Convert&& convert) {
    std::size_t commands = 0;
    for (const Job& job : jobs)
      commands += job.list->commands.size();
    // The cores are counted (a system call) only for a build big enough to share out.
    std::size_t helpers = threads_available() ? commands / COMMANDS_A_THREAD : 0;
    if (helpers > 0) {
      const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
      helpers = std::min({MAX_HELPERS, helpers, cores - 1});
    }
    std::atomic<std::size_t> next{0};
    const auto build_jobs = [&](Mesh& mesh) {
      for (std::size_t first = next.fetch_add(JOBS_A_TURN); first < jobs.size();
           first = next.fetch_add(JOBS_A_TURN)) {
        for (std::size_t k = first; k < std::min(first + JOBS_A_TURN, jobs.size()); ++k) {
          if (jobs[k].entry->build == jobs[k].build)
            build(*jobs[k].entry, *jobs[k].list, mesh, convert);
        }
      }
    };
    if (helper_meshes_.size() < helpers)
      helper_meshes_.resize(helpers);
    const std::size_t bytes =
        std::min(commands / (helpers + 1) * BYTES_A_COMMAND, MOST_WARMED_BYTES);
    std::vector<std::thread> threads;
    for (std::size_t h = 0; h < helpers; ++h) {
      Mesh& mesh = helper_meshes_[h];
      if (!start_thread(threads, [&build_jobs, &mesh, bytes] {
            warm_heap(bytes);
            build_jobs(mesh);
          }))
        break;
    }
    build_jobs(mesh_);
    for (std::thread& thread : threads)
      thread.join();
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
  // Fills an entry from its list, with the transform and multiplier find() gave it.
  template <class Convert>
  void build(Entry& entry, const DrawList& list, Mesh& mesh, Convert& convert) const {
    const Transform2D& transform = entry.transform;
    const Color modulate = entry.modulate;
    entry.parts.clear();
    entry.opaque = true;
    mesh.clear();
    Transform2D current = transform;
    Part* shapes = nullptr;   // the stretch of triangles being filled
    bool lead_opaque = true;  // every shape of that stretch so far is opaque
    const auto add_shape = [&](const DrawCommand& command) {
      if (shapes == nullptr) {
        Part part;
        part.first_vertex = mesh.vertices.size();
        part.first_index = mesh.indices.size();
        entry.parts.push_back(part);
        shapes = &entry.parts.back();
        lead_opaque = true;
      }
      const std::size_t vertices_before = mesh.vertices.size();
      Tessellator::add_shape(mesh, command, current, modulate);
      bool shape_opaque = true;
      for (std::size_t k = vertices_before; k < mesh.vertices.size() && shape_opaque; ++k)
        shape_opaque = opaque_alpha(mesh.vertices[k].color.a);
      shapes->vertex_count = mesh.vertices.size() - shapes->first_vertex;
      shapes->index_count = mesh.indices.size() - shapes->first_index;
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
    for (const MeshVertex& v : mesh.vertices) {
      entry.low = {std::min(entry.low.x, v.position.x), std::min(entry.low.y, v.position.y)};
      entry.high = {std::max(entry.high.x, v.position.x), std::max(entry.high.y, v.position.y)};
    }
    entry.vertices.clear();
    convert(mesh, entry.vertices);
    if (drop_empty_)
      keep_covering_triangles(entry, mesh);
    else
      entry.indices = mesh.indices;
  }

  // The mesh's triangles that may colour a pixel, into the entry, each stretch's counts with
  // them. The vertices stay as they are: a stretch's opaque vertices still come first.
  void keep_covering_triangles(Entry& entry, const Mesh& mesh) const {
    std::vector<int>& kept = entry.indices;
    kept.clear();
    kept.reserve(mesh.indices.size());
    const auto at = [&](std::size_t k) {
      return mesh.vertices[static_cast<std::size_t>(mesh.indices[k])].position;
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
        kept.insert(kept.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(t),
                    mesh.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
        if (t < opaque_end)
          opaque += 3;
      }
      part.first_index = first;
      part.index_count = kept.size() - first;
      part.opaque_indices = opaque;
    }
  }

  static bool opaque_alpha(double a) { return a >= 254.5 / 255.0; }

  // A frame's first building of a big board (some hundred thousand commands) is shared out; a
  // frame that rebuilds a dragged piece or two builds on its own.
  static constexpr std::size_t MAX_HELPERS = 7;
  static constexpr std::size_t COMMANDS_A_THREAD = 8192;
  // A few jobs a turn: a thread the system stops in the middle of a turn keeps the others
  // waiting at the end for no more than those.
  static constexpr std::size_t JOBS_A_TURN = 4;

  // A thread's allocator may give it a heap of its own that grows a step at a time as it fills,
  // each step holding up the page faults of every other thread (glibc's does). One block of
  // about what the thread will keep, freed at once, grows it in one step. The bytes a command
  // keeps, about: its vertices, indices and scratch.
  static constexpr std::size_t BYTES_A_COMMAND = 128;
  static constexpr std::size_t MOST_WARMED_BYTES = std::size_t{16} << 20;
  static void warm_heap(std::size_t bytes) {
    void* volatile block = std::malloc(bytes);  // volatile: kept, not paired away with the free
    std::free(block);
  }

  static constexpr bool threads_available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;  // a web build without threads
#else
    return true;
#endif
  }

  // Starts `work` on a new thread; false where the system would not start one.
  template <class Work>
  static bool start_thread(std::vector<std::thread>& threads, Work&& work) {
    try {
      threads.emplace_back(std::forward<Work>(work));
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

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
  Mesh mesh_;                        // scratch for one building
  std::vector<Mesh> helper_meshes_;  // the helper threads' scratch
  bool drop_empty_ = false;
  std::uint64_t frame_ = 1;
  std::uint64_t last_build_ = 0;
};

}  // namespace obb
