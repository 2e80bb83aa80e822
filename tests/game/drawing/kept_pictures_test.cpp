// The play scene of a crowded board, drawn frame after frame by a renderer that keeps the
// triangles and pictures of unchanged pieces and leaves out the triangles that colour no pixel
// (where the backend allows it), is pixel for pixel what a renderer that knows
// nothing of earlier frames draws, through everything that changes a piece on screen: a drag,
// a slide and the merges that follow with their animations, an undo, the background style's
// colours and the board fitted to another screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "board/grid.h"
#include "engine/files.h"
#include "engine/logical_view.h"
#include "engine/renderer.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"
#include "sdl_target.h"
#include "temp_dir.h"

namespace obb {
namespace {

constexpr int SIDE = 24;

enum class Cell3 { gap, barrier, movable };

// A level of one-cell pieces; `kind` says what stands on each cell of the level file.
std::string level_of(Cell3 (*kind)(int x, int y)) {
  std::string out = "{\"grid_size\": " + std::to_string(SIDE) + ", \"polyominos\": [";
  int id = 0;
  for (int y = 0; y < SIDE; ++y) {
    for (int x = 0; x < SIDE; ++x) {
      const Cell3 k = kind(x, y);
      if (k == Cell3::gap)
        continue;
      out += id ? ", " : "";
      out += "{\"piece_type\": \"";
      out += k == Cell3::barrier ? "BARRIER" : "MOVABLE";
      out += "\", \"tiles\": [[" + std::to_string(x) + ", " + std::to_string(y) + "]]";
      if (k == Cell3::movable) {
        out += ", \"poly_id\": " + std::to_string(id) + ", \"color\": [" +
               std::to_string(40 + id * 37 % 200) + ", " + std::to_string(40 + id * 91 % 200) +
               ", 200]";
      }
      out += "}";
      ++id;
    }
  }
  return out + "]}";
}

// Movable pieces on most cells, a few barriers, and gaps to slide into.
Cell3 crowded(int x, int y) {
  if ((x * 5 + y * 3) % 7 == 0)
    return Cell3::gap;
  return (x * 11 + y * 13) % 29 == 0 ? Cell3::barrier : Cell3::movable;
}

// Barriers everywhere but the bottom row's first three cells: two movable pieces with a gap
// between them, one slide from the solve.
Cell3 one_slide_from_solved(int x, int y) {
  if (y == 0 && x < 3)
    return x == 1 ? Cell3::gap : Cell3::movable;
  return Cell3::barrier;
}

class KeptPicturesTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (const std::string why = target.open(GetParam(), W, H); !why.empty()) {
      // OpenGL may be missing here (or unchecked under AddressSanitizer); under xvfb-run the
      // X window must open.
      const std::string backend = GetParam();
      if (backend == "opengl" || (backend == "x11" && std::getenv("OBB_TEST_X11") == nullptr))
        GTEST_SKIP() << why;
      FAIL() << why;
    }
    kept = std::make_unique<Renderer>(target.renderer());
    // The game's window leaves out the triangles that colour no pixel; at this size that leaves
    // the crowded board fewer triangles than a window keeps a picture for.
    kept->set_drop_empty_triangles(true);
    kept->set_layer_cache(true, Renderer::MIN_LAYER_TRIANGLES / 10);

    dir.write("user/.keep", "");
    dir.write("data/puzzles/crowded.json", level_of(crowded));
    dir.write("data/puzzles/nearly.json", level_of(one_slide_from_solved));
    files::set_data_root((dir.path() / "data").string());
    files::set_user_dir((dir.path() / "user").string());
    tree.set_screen_size({720, 1280});
    tree.change_scene([] { return make_play_scene(); });
    frame();
    frame();
    gm = dynamic_cast<GameManager*>(tree.current_scene());
    ASSERT_NE(gm, nullptr);
  }
  void TearDown() override { kept.reset(); }

  void frame() { tree.frame_at(static_cast<double>(++tick) / 60.0); }

  std::vector<Uint32> draw(Renderer& renderer) {
    std::vector<RenderItem> items;
    tree.collect_render_items(items);
    renderer.render(items, LogicalView::fit(W, H));
    return target.pixels();
  }

  // Runs `frames` frames, drawing each both ways; the frames whose pixels differ.
  std::vector<int> differing_frames(int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      frame();
      const std::vector<Uint32> a = draw(*kept);
      Renderer fresh(target.renderer());
      if (draw(fresh) != a)
        out.push_back(i);
      pictures += kept->pictures_drawn();
    }
    return out;
  }

  void touch(bool down, Vec2 at) {
    tree.push_input(TouchEvent{0, down, at});
    tree.push_input(PointerButtonEvent{MouseButton::Left, down, at});
  }
  void move(Vec2 from, Vec2 to) {
    tree.push_input(TouchMotionEvent{0, to, to - from});
    tree.push_input(PointerMotionEvent{to, to - from, true});
  }

  static constexpr int W = 180;
  static constexpr int H = 320;
  test::SdlTarget target;  // before the renderer, which goes first
  std::unique_ptr<Renderer> kept;
  test::TempDir dir;
  SceneTree tree;
  GameManager* gm = nullptr;
  int tick = 0;
  std::size_t pictures = 0;
};

TEST_P(KeptPicturesTest, EveryFrameOfAPlayedBoardIsDrawnAsWithoutThem) {
  ASSERT_TRUE(gm->load_level("puzzles/crowded.json"));
  const Grid& grid = *gm->services->grid.get();
  // The piece left of the gap at (7, 0) of the level file, the bottom row of the board: slid to
  // the right by one cell, it meets the piece beyond.
  const Vec2 piece = grid.grid_to_world({6, SIDE - 1});
  const Vec2 near = piece + Vec2{grid.cell_size * 0.3, 0.0};
  const Vec2 far = piece + Vec2{grid.cell_size * 0.7, 0.0};
  struct Step {
    const char* name;
    std::function<void()> make;
    int frames;
  } steps[] = {
      {"at rest", [] {}, 4},
      {"pressed", [&] { touch(true, piece); }, 4},
      {"dragged", [&] { move(piece, near); }, 3},
      {"dragged on", [&] { move(near, far); }, 3},
      {"released: the slide and the merges", [&] { touch(false, far); }, 100},
      {"undone", [&] { gm->undo_last_move(); }, 30},
      {"the solid style's colours", [&] { gm->set_gradient_type("solid"); }, 6},
      {"the board fitted to a taller screen",
       [&] {
         tree.set_screen_size({720, 1480});
       },
       6},
  };
  const std::size_t pieces_at_start = gm->get_all_polyominoes().size();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.make();
    EXPECT_EQ(differing_frames(step.frames), std::vector<int>{});
    if (std::string(step.name) == "released: the slide and the merges") {
      EXPECT_LT(gm->get_all_polyominoes().size(), pieces_at_start);  // the merges happened
    }
  }
  EXPECT_GT(pictures, 50u);  // most frames were drawn from kept pictures
}

// A board one slide from its solve, every unchanged run kept as a picture however few its
// triangles (the barriers are one piece of few): the merge, the last piece celebrating above the
// kept barriers, the confetti and the background's solved colours.
TEST_P(KeptPicturesTest, TheSolveAndItsCelebrationAreDrawnAsWithoutThem) {
  kept->set_layer_cache(true, 1);
  ASSERT_TRUE(gm->load_level("puzzles/nearly.json"));
  const Grid& grid = *gm->services->grid.get();
  const Vec2 piece = grid.grid_to_world({0, SIDE - 1});
  const Vec2 far = piece + Vec2{grid.cell_size * 0.7, 0.0};
  EXPECT_EQ(differing_frames(3), std::vector<int>{});
  touch(true, piece);
  move(piece, far);
  touch(false, far);
  EXPECT_EQ(differing_frames(120), std::vector<int>{});
  EXPECT_TRUE(gm->is_level_completing);  // solved, the celebration running
  EXPECT_GT(pictures, 60u);
}

INSTANTIATE_TEST_SUITE_P(Backends, KeptPicturesTest, ::testing::Values("software", "opengl", "x11"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace obb
