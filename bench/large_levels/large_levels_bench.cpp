// Levels at the edge of the format, in the real play scene without a window: loading a 64 x 64
// board of 4096 one-cell pieces, and one of a single 4096-cell piece, up to and including the
// first frame's drawing (draw lists recorded and tessellated, as the renderer does before the
// GPU, keeping the triangles of the items that did not change from frame to frame); leaving the
// 4096-piece board (the pieces freed at the end of the frame and the empty board drawn); and one
// frame of dragging that piece, a 2379-cell piece that has room to slide, one of the 4096 one-cell
// pieces, and one piece of the generated mixed board (about 3000 pieces of one to four cells and
// barriers, bench/fixture). Goals: a load under 100 ms, leaving under 10 ms, a drag frame under 2
// ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../fixture/mixed_board.h"
#include "app/scenes.h"
#include "board/grid.h"
#include "engine/files.h"
#include "engine/geometry_cache.h"
#include "engine/mesh.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"

namespace obb {
namespace {

constexpr int SIDE = 64;

// Cells x + y * 64 for the given pieces; each piece has its own id and colour.
std::string level_json(const std::vector<std::vector<int>>& pieces) {
  std::string out = "{\"grid_size\": " + std::to_string(SIDE) + ", \"polyominos\": [";
  for (size_t i = 0; i < pieces.size(); ++i) {
    out += i ? ", " : "";
    out += "{\"poly_id\": " + std::to_string(i) + ", \"piece_type\": \"MOVABLE\", \"color\": [" +
           std::to_string(40 + i * 37 % 200) + ", " + std::to_string(40 + i * 91 % 200) +
           ", 200], \"tiles\": [";
    for (size_t k = 0; k < pieces[i].size(); ++k) {
      const int c = pieces[i][k];
      out += (k ? ", [" : "[") + std::to_string(c % SIDE) + ", " + std::to_string(c / SIDE) + "]";
    }
    out += "]}";
  }
  return out + "]}";
}

std::vector<std::vector<int>> one_cell_pieces() {
  std::vector<std::vector<int>> pieces;
  for (int c = 0; c < SIDE * SIDE; ++c)
    pieces.push_back({c});
  return pieces;
}

// The first `count` cells in reading order, as one piece.
std::vector<std::vector<int>> one_big_piece(int count) {
  std::vector<int> cells;
  for (int c = 0; c < count; ++c)
    cells.push_back(c);
  return {cells};
}

// The play scene on a tree without a window, with its data and user folders in a fresh
// temporary folder that holds the two levels.
class LargeLevels {
 public:
  LargeLevels() {
    dir_ = std::filesystem::temp_directory_path() /
           ("obb-large-levels-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_ / "data" / "puzzles");
    std::filesystem::create_directories(dir_ / "user");
    std::ofstream(dir_ / "data" / "puzzles" / "many.json") << level_json(one_cell_pieces());
    std::ofstream(dir_ / "data" / "puzzles" / "big.json") << level_json(one_big_piece(SIDE * SIDE));
    // 37 full rows and 11 cells: room to slide down.
    std::ofstream(dir_ / "data" / "puzzles" / "slider.json") << level_json(one_big_piece(2379));
    std::ofstream(dir_ / "data" / "puzzles" / "mixed.json") << bench::mixed_board_level();
    files::set_data_root((dir_ / "data").string());
    files::set_user_dir((dir_ / "user").string());
    tree_.change_scene([] { return make_play_scene(); });
    frame();
    frame();
    gm_ = dynamic_cast<GameManager*>(tree_.current_scene());
  }
  ~LargeLevels() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  GameManager& gm() { return *gm_; }
  SceneTree& tree() { return tree_; }

  // One frame of 1/60 s and its drawing on the CPU, as the renderer does it: the triangles of
  // the items that changed built again, the others kept (GeometryCache); the triangles drawn.
  size_t frame() {
    tree_.frame_at(static_cast<double>(++tick_) / 60.0);
    items_.clear();
    tree_.collect_render_items(items_);
    entries_.clear();
    jobs_.clear();
    for (const RenderItem& item : items_) {
      bool rebuilt = false;
      auto& entry = geometry_.find(item, item.transform, rebuilt);
      entries_.push_back(&entry);
      if (rebuilt)
        jobs_.push_back({&entry, item.list, entry.build});
    }
    geometry_.build_all(
        jobs_, [](const Mesh& mesh, std::vector<MeshVertex>& out) { out = mesh.vertices; });
    size_t triangles = 0;
    for (const auto* entry : entries_)
      triangles += entry->indices.size() / 3;
    geometry_.end_frame();
    return triangles;
  }

 private:
  std::filesystem::path dir_;
  SceneTree tree_;
  GameManager* gm_ = nullptr;
  int tick_ = 0;
  std::vector<RenderItem> items_;
  GeometryCache<MeshVertex> geometry_;
  std::vector<const GeometryCache<MeshVertex>::Entry*> entries_;
  std::vector<GeometryCache<MeshVertex>::Job> jobs_;
};

void load_to_first_frame(benchmark::State& state, const std::string& level) {
  LargeLevels play;
  size_t triangles = 0;
  for (auto _ : state) {
    // The board is empty before a level's first load, as at start-up.
    state.PauseTiming();
    play.gm().clear_level();
    play.frame();
    state.ResumeTiming();
    if (!play.gm().load_level("puzzles/" + level))
      state.SkipWithError("the level did not load");
    triangles = play.frame();
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.SetLabel("goal: under 100 ms");
}

void BM_Load4096OneCellPieces(benchmark::State& state) {
  load_to_first_frame(state, "many.json");
}

void BM_LoadOne4096CellPiece(benchmark::State& state) {
  load_to_first_frame(state, "big.json");
}

// Clearing the board of 4096 pieces, up to and including the frame that frees them and draws the
// empty board.
void BM_Leave4096OneCellPieces(benchmark::State& state) {
  LargeLevels play;
  for (auto _ : state) {
    state.PauseTiming();
    if (!play.gm().load_level("puzzles/many.json"))
      state.SkipWithError("the level did not load");
    play.frame();
    state.ResumeTiming();
    play.gm().clear_level();
    benchmark::DoNotOptimize(play.frame());
  }
  state.SetLabel("goal: under 10 ms");
}

// Frames of a drag, over and over: the finger presses the piece (which shrinks into its pressed
// inset, redrawn each frame), moves it down and back up by less than half a cell over 30 frames
// and lets go, and the piece settles where it was. The time is per frame.
void drag_frame(benchmark::State& state, const std::string& level) {
  LargeLevels play;
  if (!play.gm().load_level("puzzles/" + level)) {
    state.SkipWithError("the level did not load");
    return;
  }
  play.frame();
  // A cell of a piece on every board.
  const Vec2 at = play.gm().services->grid->grid_to_world({SIDE / 2, SIDE * 3 / 4});
  Vec2 last = at;
  int step = 0;
  for (auto _ : state) {
    const int phase = step++ % 40;
    if (phase == 0) {
      last = at;
      play.tree().push_input(TouchEvent{0, true, at});
      play.tree().push_input(PointerButtonEvent{MouseButton::Left, true, at});
    } else if (phase <= 30) {
      const Vec2 next = at + Vec2{0, (phase < 15 ? phase : 30 - phase) * 0.3};
      play.tree().push_input(TouchMotionEvent{0, next, next - last});
      play.tree().push_input(PointerMotionEvent{next, next - last, true});
      last = next;
    } else if (phase == 31) {
      play.tree().push_input(TouchEvent{0, false, last});
      play.tree().push_input(PointerButtonEvent{MouseButton::Left, false, last});
    }
    benchmark::DoNotOptimize(play.frame());
  }
  state.SetLabel("goal: under 2 ms");
}

void BM_DragFrameOf4096CellPiece(benchmark::State& state) {
  drag_frame(state, "big.json");
}

void BM_DragFrameOf2379CellPiece(benchmark::State& state) {
  drag_frame(state, "slider.json");
}

void BM_DragFrameOfOneOf4096OneCellPieces(benchmark::State& state) {
  drag_frame(state, "many.json");
}

void BM_DragFrameOfMixedBoardPiece(benchmark::State& state) {
  drag_frame(state, "mixed.json");
}

BENCHMARK(BM_Load4096OneCellPieces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOne4096CellPiece)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Leave4096OneCellPieces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragFrameOf4096CellPiece)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragFrameOf2379CellPiece)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragFrameOfOneOf4096OneCellPieces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragFrameOfMixedBoardPiece)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace obb

BENCHMARK_MAIN();
