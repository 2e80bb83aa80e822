// What drawing the play area costs on the CPU: one whole frame of an 8 x 8 level with 8 movable
// pieces and barriers, every piece redrawn as during an animation, for each background type
// (draw lists recorded and tessellated into triangles, as the renderer does before handing them to
// the GPU); and the outlines of a 20-cell piece with a hole, built fresh and from the cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "board/grid.h"
#include "engine/mesh.h"
#include "engine/scene_tree.h"
#include "engine/tessellator.h"
#include "pieces/outline.h"
#include "pieces/outline_cache.h"
#include "pieces/piece_owner.h"
#include "pieces/polyomino.h"
#include "pieces/rim_outline.h"

namespace obb {
namespace {

class BenchOwner : public CanvasItem, public PieceOwner {
 public:
  BenchOwner() : CanvasItem("GameManager") {}
  LiveBoard& live_board() override { return board; }
  void save_game_state() override {}
  LiveBoard board;
  std::vector<Handle<Polyomino>> pieces;
};

struct PieceSpec {
  std::vector<Cell> cells;
  const char* type;
  Color color;
};

// Eight movable pieces from one to five cells, an L and a square among them, and two barriers.
const PieceSpec LEVEL[] = {
    {{{0, 0}, {1, 0}, {0, 1}}, "MOVABLE", {1, 0, 0, 1}},
    {{{3, 0}, {4, 0}}, "MOVABLE", {0, 0, 1, 1}},
    {{{6, 0}, {7, 0}, {7, 1}, {6, 1}}, "MOVABLE", {0, 1, 0, 1}},
    {{{2, 2}}, "MOVABLE", {1, 1, 0, 1}},
    {{{5, 3}, {5, 4}, {6, 4}, {7, 4}}, "MOVABLE", {1, 0, 1, 1}},
    {{{0, 5}, {1, 5}, {2, 5}, {1, 6}, {1, 7}}, "MOVABLE", {0, 1, 1, 1}},
    {{{4, 6}, {4, 7}}, "MOVABLE", {1, 165 / 255.0, 0, 1}},
    {{{6, 6}, {7, 6}, {7, 7}}, "MOVABLE", {0.6, 0.2, 0.9, 1}},
    {{{0, 3}, {0, 4}}, "BARRIER", {}},
    {{{3, 3}, {3, 4}, {4, 4}}, "BARRIER", {}},
};

void tessellate(const std::vector<RenderItem>& items, Mesh& mesh) {
  mesh.clear();
  for (const RenderItem& item : items) {
    Transform2D current = item.transform;
    for (const DrawCommand& c : item.list->commands) {
      if (const auto* set = std::get_if<draw::SetTransform>(&c)) {
        current = item.transform * set->transform;
        continue;
      }
      Tessellator::add_shape(mesh, c, current, item.modulate);
    }
  }
}

// `animate_insets`: every piece's inset changes every frame (as in a merge), so no outline comes
// from the cache.
void play_frame(benchmark::State& state, const std::string& type, bool animate_insets) {
  SceneTree tree;
  auto* owner = tree.root()->add_child(std::make_unique<BenchOwner>());
  auto* grid = owner->add_child(std::make_unique<Grid>());
  grid->gradient_type = type;
  double now = 1.0 / 60.0;
  tree.frame_at(now);  // the board's first fit
  for (const PieceSpec& spec : LEVEL) {
    auto* p = owner->add_child(std::make_unique<Polyomino>());
    p->set_owner(owner);
    p->initialize(spec.cells, {}, grid, puzzle::PieceType::from_text(spec.type));
    p->piece_color = spec.color;
    owner->pieces.push_back(p);
  }
  std::vector<RenderItem> items;
  Mesh mesh;
  size_t triangles = 0;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const Handle<Polyomino>& h : owner->pieces) {
      if (animate_insets)
        h.get()->inset_distance = 3.0 + (frame % 7) * 0.5;
      h.get()->queue_redraw();
    }
    grid->queue_redraw();
    now += 1.0 / 60.0;
    tree.frame_at(now);
    items.clear();
    tree.collect_render_items(items);
    tessellate(items, mesh);
    triangles = mesh.indices.size() / 3;
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}

void BM_PlayFrame(benchmark::State& state, std::string type) {
  play_frame(state, type, false);
}

void BM_PlayFrameInsetsAnimating(benchmark::State& state, std::string type) {
  play_frame(state, type, true);
}

// A 6 x 4 block without its 2 x 2 centre: 20 cells around a hole.
std::vector<Cell> ring_piece() {
  std::vector<Cell> cells;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      if (!((x == 2 || x == 3) && (y == 1 || y == 2)))
        cells.push_back({x, y});
  return cells;
}

void BM_InsetOutline20CellsWithHole(benchmark::State& state) {
  const std::vector<Cell> cells = ring_piece();
  const TileShape shape{cells, cells.front(), 80.0};
  for (auto _ : state)
    benchmark::DoNotOptimize(generate_inset_polyomino_polygon(shape, 3.0));
}

void BM_PlainOutline20CellsWithHole(benchmark::State& state) {
  const std::vector<Cell> cells = ring_piece();
  const TileShape shape{cells, cells.front(), 80.0};
  for (auto _ : state)
    benchmark::DoNotOptimize(generate_polyomino_polygon(shape));
}

void BM_RimOutline20CellsWithHole(benchmark::State& state) {
  const std::vector<Cell> cells = ring_piece();
  const TileShape shape{cells, cells.front(), 80.0};
  for (auto _ : state)
    benchmark::DoNotOptimize(rim_outline(shape, 3.0));
}

void BM_CachedRimOutline20CellsWithHole(benchmark::State& state) {
  const std::vector<Cell> cells = ring_piece();
  const TileShape shape{cells, cells.front(), 80.0};
  OutlineCache cache;
  for (auto _ : state)
    benchmark::DoNotOptimize(cache.rim(shape, 3.0).data());
}

BENCHMARK_CAPTURE(BM_PlayFrame, background, std::string("background"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, mesh, std::string("mesh"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, solid, std::string("solid"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, playfield, std::string("linear"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrameInsetsAnimating, mesh, std::string("mesh"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsetOutline20CellsWithHole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainOutline20CellsWithHole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RimOutline20CellsWithHole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CachedRimOutline20CellsWithHole)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace obb

BENCHMARK_MAIN();
