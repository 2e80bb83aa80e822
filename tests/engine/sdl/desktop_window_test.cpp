// The desktop window under a script, in an offscreen OpenGL window: a frame that changes nothing
// on screen is not presented again, and any change is presented on its own frame.
#include "desktop_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas_item.h"
#include "engine/scene_tree.h"

namespace obb {
namespace {

class Square : public CanvasItem {
 public:
  void draw(Canvas& canvas) override { canvas.draw_rect({{10, 10}, {100, 100}}, color); }
  Color color{1, 0, 0, 1};
};

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "OpenGL is not checked under AddressSanitizer";
#endif
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = std::make_unique<DesktopWindow>(tree, true);
    std::string error;
    if (!window->open(90, 160, error))
      GTEST_SKIP() << "no offscreen window: " << error;
    square = tree.root()->emplace_child<Square>();
  }
  void TearDown() override {
    window.reset();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_Quit();
  }

  // The presents of the next `frames` scripted frames.
  std::uint64_t presents_over(int frames) {
    const std::uint64_t before = window->presents();
    for (int i = 0; i < frames; ++i)
      window->run_frame();
    return window->presents() - before;
  }

  SceneTree tree;
  std::unique_ptr<DesktopWindow> window;
  Square* square = nullptr;
};

TEST_F(DesktopWindowTest, ScriptedFramesThatChangeNothingAreNotPresented) {
  EXPECT_GE(presents_over(3), 1u);  // the first drawing
  EXPECT_EQ(presents_over(10), 0u);

  struct Case {
    const char* change;
    void (*make)(Square&);
  } cases[] = {
      {"a redraw",
       [](Square& s) {
         s.color = {0, 1, 0, 1};
         s.queue_redraw();
       }},
      {"a move",
       [](Square& s) {
         s.set_position({5, 7});
       }},
      {"a colour multiplier",
       [](Square& s) {
         s.set_modulate({0.5, 0.5, 0.5, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.make(*square);
    EXPECT_GE(presents_over(1), 1u);
    presents_over(2);  // a change may be presented on the frame after it as well
    EXPECT_EQ(presents_over(5), 0u);
  }
}

}  // namespace
}  // namespace obb
