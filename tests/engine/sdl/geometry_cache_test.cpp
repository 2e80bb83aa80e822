// The kept triangles of a big scene built at once, shared out over threads, are those that
// building each item on its own makes; an item asked for twice in a frame is built once, as asked
// the last time.
#include "engine/geometry_cache.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace obb {
namespace {

using Cache = GeometryCache<MeshVertex>;

// The conversion step handed to build_all. It keeps the mesh vertices unchanged, so the tests
// compare exactly what the builder made, and it touches nothing but its arguments.
void copy_vertices(const Mesh& mesh, std::vector<MeshVertex>& out) {
  out = mesh.vertices;
}

// The item found and, when out of date, built on its own.
const Cache::Entry& build_alone(Cache& cache, const RenderItem& item,
                                const Transform2D& transform) {
  // find() reports through `stale` whether the entry must be built; an entry that is still current
  // is returned as it is.
  bool stale = false;
  Cache::Entry& entry = cache.find(item, transform, stale);
  if (stale)
    cache.build_all({{&entry, item.list, entry.build}}, copy_vertices);
  return entry;
}

// Lists of a few lines, rectangles, circles and polygons each, different from list to list.
std::deque<DrawList> scene(int lists) {
  std::deque<DrawList> out;
  for (int k = 0; k < lists; ++k) {
    DrawList& list = out.emplace_back();
    list.revision = static_cast<std::uint64_t>(k + 1);
    // A grid 64 lists wide: list 130 is in column 2 of row 2, at (22.6, 19.4).
    const Vec2 at{(k % 64) * 11.3, (k / 64) * 9.7};
    // Lists 0, 5, 10 and so on are half transparent, so the scene mixes opaque and translucent
    // geometry.
    const Color color{(k % 7) / 6.0, 0.5, 1.0, k % 5 == 0 ? 0.5 : 1.0};
    for (int i = 0; i < 10; ++i)
      list.commands.push_back(draw::Line{at + Vec2{0, i * 0.7}, at + Vec2{9, i * 0.7}, color, 0.6});
    list.commands.push_back(draw::FillRect{{at, {4.5, 3.25}}, color});
    list.commands.push_back(draw::Circle{at + Vec2{3, 3}, 1.0 + k % 4, color});
    list.commands.push_back(draw::Polygon{{at, at + Vec2{5, 1}, at + Vec2{2, 6}}, color});
  }
  return out;
}

// Values are compared exactly, without tolerance, since both ways must give the same numbers.
// Sizes are asserted before the loops, so no index runs past the shorter side.
void expect_same(const Cache::Entry& a, const Cache::Entry& b) {
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  for (std::size_t v = 0; v < a.vertices.size(); ++v) {
    EXPECT_EQ(a.vertices[v].position, b.vertices[v].position);
    EXPECT_EQ(a.vertices[v].color, b.vertices[v].color);
  }
  EXPECT_EQ(a.indices, b.indices);
  ASSERT_EQ(a.parts.size(), b.parts.size());
  for (std::size_t p = 0; p < a.parts.size(); ++p) {
    EXPECT_EQ(a.parts[p].first_index, b.parts[p].first_index);
    EXPECT_EQ(a.parts[p].index_count, b.parts[p].index_count);
    EXPECT_EQ(a.parts[p].opaque_indices, b.parts[p].opaque_indices);
    EXPECT_EQ(a.parts[p].opaque_vertices, b.parts[p].opaque_vertices);
  }
  EXPECT_EQ(a.opaque, b.opaque);
  EXPECT_EQ(a.low, b.low);
  EXPECT_EQ(a.high, b.high);
  EXPECT_EQ(a.build, b.build);
}

TEST(GeometryCache, ABigSceneBuiltAtOnceIsTheSceneBuiltItemByItem) {
  for (const bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "dropping empty triangles" : "every triangle");
    const std::deque<DrawList> lists = scene(3000);  // some 40 000 commands
    std::vector<RenderItem> items;
    for (const DrawList& list : lists) {
      RenderItem item;
      item.list = &list;
      item.transform = Transform2D::scaling({0.75, 0.75});
      items.push_back(item);
    }
    Cache at_once;
    Cache one_by_one;
    // Both caches get the same setting before anything is found or built, or their triangles could
    // differ for that reason alone.
    at_once.set_drop_empty_triangles(drop);
    one_by_one.set_drop_empty_triangles(drop);
    std::vector<Cache::Job> jobs;
    std::vector<const Cache::Entry*> built;
    // Every item is found before any is built. The entry pointers gathered here are used after
    // later finds have added more entries, so entries must keep their addresses.
    for (const RenderItem& item : items) {
      bool stale = false;
      Cache::Entry& entry = at_once.find(item, item.transform, stale);
      ASSERT_TRUE(stale);
      jobs.push_back({&entry, item.list, entry.build});
      built.push_back(&entry);
    }
    at_once.build_all(jobs, copy_vertices);
    for (std::size_t k = 0; k < items.size(); ++k) {
      const Cache::Entry& alone = build_alone(one_by_one, items[k], items[k].transform);
      ASSERT_FALSE(alone.vertices.empty());
      expect_same(*built[k], alone);
      // A failed ASSERT in expect_same leaves only that helper, so the test stops here itself
      // instead of reporting thousands of further items.
      if (HasFailure())
        return;
    }
  }
}

TEST(GeometryCache, AnItemFoundTwiceInAFrameIsBuiltAsFoundTheLastTime) {
  std::deque<DrawList> lists = scene(1);
  RenderItem item;
  item.list = &lists.front();
  Cache twice;
  std::vector<Cache::Job> jobs;
  // The same item is found at scale 1 and then 2 with no build in between, so two jobs for it are
  // waiting, each with the build settings copied at its own find.
  for (const double scale : {1.0, 2.0}) {
    bool stale = false;
    Cache::Entry& entry = twice.find(item, Transform2D::scaling({scale, scale}), stale);
    jobs.push_back({&entry, item.list, entry.build});
  }
  twice.build_all(jobs, copy_vertices);
  Cache once;
  // The comparison cache goes through the same two scales, but builds after each find.
  build_alone(once, item, Transform2D::scaling({1.0, 1.0}));
  const Cache::Entry& expected = build_alone(once, item, Transform2D::scaling({2.0, 2.0}));
  // The last job belongs to the find at scale 2, whose geometry must be the one that remains.
  expect_same(*jobs.back().entry, expected);
}

}  // namespace
}  // namespace obb
