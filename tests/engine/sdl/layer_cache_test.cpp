// The renderer with and without its kept pictures of unchanged runs draws the same pixels, frame
// after frame, while items of a crowded scene change in every way that reaches the screen: a list
// recorded again, a move, an inherited colour multiplier, hiding, a new draw order, an item
// freed or added, a translucent item splitting the run, and the view fitted to another window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/logical_view.h"
#include "engine/renderer.h"
#include "engine/scene_tree.h"
#include "sdl_target.h"

namespace obb {
namespace {

// A bevelled tile at fractional positions: a face, a gradient quad, rim lines of fractional
// widths and a polygon: 18 triangles.
class Tile : public CanvasItem {
 public:
  explicit Tile(int index) : index_(index) {}
  void draw(Canvas& canvas) override {
    const double s = 17.3;
    const Color face{(index_ % 7) / 7.0, (index_ % 5) / 5.0, 0.5 + (index_ % 3) / 6.0, alpha};
    canvas.draw_rect({{0.4, 0.6}, {s, s}}, face);
    canvas.draw_quad({Vec2{2.5, 2.5}, Vec2{s - 2, 2.5}, Vec2{s - 2, s - 2}, Vec2{2.5, s - 2}},
                     {face, Color{1, 1, 1, alpha}, Color{0, 0, 0, alpha}, face});
    for (int layer = 0; layer < 3; ++layer) {
      const double i = layer * 0.75;
      canvas.draw_line({i, i}, {s - i, i}, Color{1, 1, 0.8, alpha}, 0.75);
      canvas.draw_line({s - i, i}, {s - i, s - i}, Color{0.2, 0.2, 0.3, alpha}, 0.75);
    }
    canvas.draw_polygon({{s / 2, 3.3}, {s - 4.1, s / 2}, {s / 2, s - 3.7}, {4.6, s / 2}},
                        Color{shade, 0.3, 0.1, alpha});
  }
  double shade = 0.2;
  double alpha = 1.0;

 private:
  int index_;
};

class Scene : public CanvasItem {
 public:
  void ready() override {
    for (int i = 0; i < COUNT; ++i) {
      auto* tile = emplace_child<Tile>(i);
      tile->set_position({13.7 + (i % 36) * 19.1, 101.3 + (i / 36) * 19.7});
      tiles.push_back(tile);
    }
  }
  static constexpr int COUNT = 36 * 40;  // about 26 000 triangles
  std::vector<Tile*> tiles;
};

class LayerCacheTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (const std::string why = target.open(GetParam(), 270, 480); !why.empty()) {
      if (std::string(GetParam()) == "opengl")
        GTEST_SKIP() << why;
      FAIL() << why;
    }
    cached = std::make_unique<Renderer>(target.renderer());
    cached->set_layer_cache(true);
    tree.change_scene([] { return std::make_unique<Scene>(); });
    tree.frame(1.0 / 60.0);
    scene = static_cast<Scene*>(tree.current_scene());
  }
  void TearDown() override { cached.reset(); }

  std::vector<Uint32> draw(Renderer& renderer) {
    std::vector<RenderItem> items;
    tree.collect_render_items(items);
    renderer.render(items, LogicalView::fit(view_size.x, view_size.y));
    return target.pixels();
  }

  // Runs a frame, draws it with the renderer that keeps what it can from frame to frame and with
  // a new one that knows nothing of earlier frames, and compares: the pixels that differ.
  int differing_pixels() {
    tree.frame(1.0 / 60.0);
    const std::vector<Uint32> a = draw(*cached);
    Renderer fresh(target.renderer());
    const std::vector<Uint32> b = draw(fresh);
    int differ = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
      differ += a[k] != b[k];
    return differ;
  }

  test::SdlTarget target;  // before the renderers, which go first
  std::unique_ptr<Renderer> cached;
  SceneTree tree;
  Scene* scene = nullptr;
  SDL_Point view_size{270, 480};
};

TEST_P(LayerCacheTest, EveryChangeDrawsTheSamePixelsAsDrawingEveryItem) {
  struct Change {
    const char* name;
    std::function<void(Scene&)> make;
  } changes[] = {
      {"nothing", [](Scene&) {}},
      {"a list recorded again",
       [](Scene& s) {
         s.tiles[500]->shade = 0.9;
         s.tiles[500]->queue_redraw();
       }},
      {"a move by a fraction of a pixel",
       [](Scene& s) {
         s.tiles[40]->set_position(s.tiles[40]->position() + Vec2{0.37, 5.21});
       }},
      {"the same item moving on",
       [](Scene& s) {
         s.tiles[40]->set_position({300.5, 700.25});
       }},
      {"an inherited colour multiplier",
       [](Scene& s) {
         s.set_modulate({0.6, 0.9, 1.0, 1.0});
       }},
      {"hidden", [](Scene& s) { s.tiles[700]->hide(); }},
      {"shown again", [](Scene& s) { s.tiles[700]->show(); }},
      {"lifted to the top of the draw order", [](Scene& s) { s.move_child(s.tiles[10], -1); }},
      {"freed",
       [](Scene& s) {
         s.tiles[900]->queue_free();
         s.tiles.erase(s.tiles.begin() + 900);
       }},
      {"added over the others",
       [](Scene& s) {
         s.emplace_child<Tile>(3)->set_position({333.3, 777.7});
       }},
      {"translucent in the middle of the run",
       [](Scene& s) {
         s.tiles[300]->alpha = 0.5;
         s.tiles[300]->queue_redraw();
       }},
      {"the view fitted again, as to a window of another shape",
       [this](Scene&) {
         view_size = {200, 400};
       }},
  };
  std::size_t pictures = 0;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.make(*scene);
    // The change's own frame, the next (the run is kept as a picture from here) and one more
    // (drawn from the picture).
    for (int frame = 0; frame < 3; ++frame)
      EXPECT_EQ(differing_pixels(), 0) << "frame " << frame;
    pictures += cached->pictures_drawn();
  }
  EXPECT_GE(pictures, std::size(changes));  // the pictures were drawn, not passed over
}

INSTANTIATE_TEST_SUITE_P(Backends, LayerCacheTest, ::testing::Values("software", "opengl"));

}  // namespace
}  // namespace obb
