// The renderer on SDL's software renderer: opaque shapes go out in batches drawn without blending,
// and everything that is not fully opaque (its own alpha or its item's multiplier) still blends
// over what lies below, in draw order.
#include "engine/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "sdl_target.h"

namespace obb {
namespace {

// 90 x 160 window pixels: the 720 x 1280 logical view at one eighth. Drawn by SDL's software
// renderer (the screenshots) and by its OpenGL renderer in an offscreen window (the game's window);
// the software renderer blends untextured triangles whatever the blend mode, GL does not.
class RendererTest : public ::testing::TestWithParam<const char*> {
 protected:
  static constexpr int W = 90;
  static constexpr int H = 160;

  void SetUp() override {
    if (const std::string why = target.open(GetParam(), W, H); !why.empty()) {
      if (std::string(GetParam()) == "opengl")
        GTEST_SKIP() << why;
      FAIL() << why;
    }
  }

  void render(const std::vector<RenderItem>& items, bool drop_empty = false) {
    Renderer renderer(target.renderer());
    dropping = renderer.set_drop_empty_triangles(drop_empty);
    renderer.render(items, LogicalView::fit(W, H));
    triangles = renderer.triangles_drawn();
    pixels = target.pixels();
    ASSERT_FALSE(pixels.empty()) << SDL_GetError();
  }

  SDL_Color pixel(int x, int y) const {
    const Uint32 p = pixels[static_cast<std::size_t>(y * W + x)];
    return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
  }

  test::SdlTarget target;
  std::vector<Uint32> pixels;
  bool dropping = false;
  std::size_t triangles = 0;
};

TEST_P(RendererTest, TranslucentShapesBlendOverOpaqueOnes) {
  const Color red{1, 0, 0, 1};
  const Color blue{0, 0, 1, 1};
  DrawList scene;
  scene.commands = {
      draw::FillRect{{{0, 0}, {720, 1280}}, red},
      draw::FillRect{{{0, 0}, {360, 640}}, Color{1, 1, 1, 0.5}},
      draw::FillRect{{{360, 640}, {360, 640}}, blue},  // opaque again, after a translucent one
      draw::FillRect{{{360, 640}, {160, 320}}, Color{0, 1, 0, 0.5}},
  };
  DrawList faded;  // opaque itself, made translucent by its item's multiplier
  faded.commands = {draw::FillRect{{{0, 960}, {160, 160}}, Color{1, 1, 0, 1}}};
  RenderItem background;
  background.list = &scene;
  RenderItem fading;
  fading.list = &faded;
  fading.modulate = {1, 1, 1, 0.5};
  render({background, fading});

  struct Probe {
    int x, y;
    int r, g, b;
  } probes[] = {
      {70, 20, 255, 0, 0},      // red alone
      {10, 10, 255, 128, 128},  // half white over red
      {80, 150, 0, 0, 255},     // blue alone
      {50, 90, 0, 128, 128},    // half green over blue
      {5, 125, 255, 128, 0},    // half yellow over red
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
    const SDL_Color c = pixel(p.x, p.y);
    EXPECT_LE(std::abs(c.r - p.r), 1);
    EXPECT_LE(std::abs(c.g - p.g), 1);
    EXPECT_LE(std::abs(c.b - p.b), 1);
  }
}

// Cells drawn as one list are joined into strips where they continue each other; drawn one list
// each they are not. The pixels are the same, at fractional positions, sizes and view scales.
TEST_P(RendererTest, CellsJoinedIntoStripsCoverTheSamePixels) {
  struct Case {
    const char* name;
    Vec2 origin;
    double side;
  } cases[] = {
      {"whole pixels", {40, 320}, 80},
      {"a board of 64 cells a side", {13.7, 301.3}, 10.5625},
      {"thirds", {0.333, 100.667}, 33.3333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<DrawList> cells;  // one list a cell; a deque keeps their addresses
    const auto item_of = [](const DrawList& list) {
      RenderItem item;
      item.list = &list;
      return item;
    };
    DrawList board;
    const int n = std::min(64, static_cast<int>(680 / c.side));
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        if ((x * 7 + y * 3) % 11 == 0)
          continue;  // a barrier: the strip of its column ends there
        const draw::FillRect cell{{c.origin + Vec2{x * c.side, y * c.side}, {c.side, c.side}},
                                  Color{0, 0, 0, 1}};
        board.commands.push_back(cell);
        cells.emplace_back().commands.push_back(cell);
      }
    }
    // A row of cells, joined sideways, over a white ground.
    DrawList row;
    for (int x = 0; x < n; ++x)
      row.commands.push_back(
          draw::FillRect{{c.origin + Vec2{x * c.side, 0.5}, {c.side, c.side}}, Color{1, 0, 0, 1}});
    DrawList ground;
    ground.commands.push_back(draw::FillRect{{{0, 0}, {720, 1280}}, Color{1, 1, 1, 1}});

    for (const DrawCommand& command : row.commands)
      cells.emplace_back().commands.push_back(command);
    render({item_of(ground), item_of(board), item_of(row)});
    const std::vector<Uint32> joined_pixels = pixels;
    std::vector<RenderItem> apart{item_of(ground)};
    for (const DrawList& cell : cells)
      apart.push_back(item_of(cell));
    render(apart);
    EXPECT_EQ(pixels, joined_pixels);
  }
}

// Thin lines, small shapes and outlines at fractional places, an eighth of their logical size on
// screen: left out where they colour no pixel, by the OpenGL renderer alone, the pixels the same.
TEST_P(RendererTest, TrianglesThatColourNoPixelAreLeftOutWithTheSamePixels) {
  DrawList ground;
  ground.commands.push_back(draw::FillRect{{{0, 0}, {720, 1280}}, Color{1, 1, 1, 1}});
  DrawList thin;
  for (int k = 0; k < 200; ++k) {
    const double at = 3.3 * k;
    const Color c{(k % 5) / 4.0, (k % 3) / 2.0, 0.2, k % 4 == 0 ? 0.5 : 1.0};
    thin.commands.push_back(draw::Line{{10, 10 + at}, {700, 10 + at}, c, 1.0 + k % 3});
    thin.commands.push_back(draw::Line{{10 + at, 700}, {10 + at, 1270}, c, 0.75});
    thin.commands.push_back(draw::Line{{5, 600 + at}, {300 + at, 1200}, c, 1.5});
    thin.commands.push_back(draw::Circle{{50 + at, 60 + at * 0.7}, 1.0 + k % 6, c});
    thin.commands.push_back(draw::OutlineRect{{{400.0 + k % 17, 20 + at}, {30.5, 6.25}}, c, 1.0});
  }
  RenderItem ground_item;
  ground_item.list = &ground;
  RenderItem thin_item;
  thin_item.list = &thin;
  render({ground_item, thin_item});
  ASSERT_FALSE(dropping);
  const std::vector<Uint32> all = pixels;
  const std::size_t all_triangles = triangles;
  render({ground_item, thin_item}, true);
  EXPECT_EQ(pixels, all);
  if (std::string(GetParam()) == "software") {
    EXPECT_FALSE(dropping);  // it rounds corners to half pixels: it could colour them
    EXPECT_EQ(triangles, all_triangles);
  } else {
    EXPECT_TRUE(dropping);
    EXPECT_LT(triangles, all_triangles * 3 / 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, RendererTest, ::testing::Values("software", "opengl"));

}  // namespace
}  // namespace obb
