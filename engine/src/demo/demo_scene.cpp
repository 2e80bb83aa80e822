/*
 * Shows the engine's drawing commands on one screen, with an animated blob and a row of controls
 * as children. ready() adds the children and asks for a redraw on each resize, because draw()
 * sizes its background from the tree's screen. Shapes are painted in call order, later ones over
 * earlier ones. Escape quits through the tree.
 */
#include "engine/demo_scene.h"

#include "demo_blob.h"
#include "demo_controls.h"
#include "engine/scene_tree.h"

namespace obb {

namespace {
const Color INK = Color::from_bytes(30, 34, 52);
}  // namespace

DemoScene::DemoScene() : CanvasItem("demo") {}

void DemoScene::ready() {
  emplace_child<DemoBlob>(Vec2{140, 1060}, Vec2{580, 1060});
  emplace_child<DemoControls>();
  if (SceneTree* t = tree())
    t->screen_resized.connect(this, [this](Vec2) { queue_redraw(); });
}

bool DemoScene::unhandled_input(const InputEvent& event) {
  // Escape quits, as it does in the game with nothing open.
  const auto* key = std::get_if<KeyEvent>(&event);
  // Only the press counts, and only inside a tree; other events return false.
  if (key && key->pressed && key->key == "Escape" && tree()) {
    tree()->quit();
    return true;
  }
  return false;
}

void DemoScene::draw(Canvas& canvas) {
  // Outside a tree there is no screen to ask, so a 720 by 1280 one is assumed.
  const Vec2 screen = tree() ? tree()->screen_size() : Vec2{720, 1280};
  // Corners run from the top left through top right and bottom right to bottom left, and the
  // colours follow the same order.
  canvas.draw_quad({Vec2{0, 0}, Vec2{screen.x, 0}, screen, Vec2{0, screen.y}},
                   {Color::from_bytes(58, 84, 160), Color::from_bytes(120, 64, 150),
                    Color::from_bytes(24, 28, 60), Color::from_bytes(20, 60, 90)});

  canvas.draw_text({48, 120}, "One Big Blob", 64, WHITE);
  canvas.draw_text({50, 176}, "engine demo  ✓ ↓ « ‹ › »", 30, {1, 1, 1, 0.85});

  // Filled and outlined rectangles.
  canvas.draw_rect({{48, 240}, {180, 120}}, Color::from_bytes(230, 80, 90));
  canvas.draw_rect({{270, 240}, {180, 120}}, WHITE, false, 6);
  canvas.draw_rect({{492, 240}, {180, 120}}, Color::from_bytes(80, 200, 140, 160));
  // Overlaps the green rectangle by 90 by 60 units, and both are translucent, so blending shows
  // there.
  canvas.draw_rect({{472, 220}, {110, 80}}, Color::from_bytes(255, 230, 80, 160));

  // A concave polygon (an L of three cells) and a star.
  canvas.draw_polygon({{48, 420}, {128, 420}, {128, 500}, {208, 500}, {208, 580}, {48, 580}},
                      Color::from_bytes(90, 160, 250));
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between the outer and inner radius. The first, at -90
    // degrees and radius 90, lands at (360, 410), straight above the centre.
    const double angle = -90.0 + 36.0 * i;
    const double radius = i % 2 == 0 ? 90.0 : 38.0;
    const Transform2D turn = Transform2D::rotation_degrees(angle);
    star.push_back(Vec2{360, 500} + turn.apply({radius, 0}));
  }
  canvas.draw_polygon(star, Color::from_bytes(255, 200, 60));

  // Circles.
  canvas.draw_circle({560, 470}, 50, Color::from_bytes(240, 120, 200));
  canvas.draw_circle({630, 550}, 24, Color::from_bytes(120, 240, 220));

  // Lines of several widths.
  for (int i = 0; i < 4; ++i) {
    const double y = 640 + 28.0 * i;
    // Opacity and width grow together, from 0.4 and 1 on the first line to 0.85 and 10 on the
    // last.
    canvas.draw_line({48, y}, {672, y + 40}, {1, 1, 1, 0.4 + 0.15 * i}, 1.0 + 3.0 * i);
  }

  // A rotated, scaled frame of its own, then back to the item's frame.
  canvas.set_transform(Transform2D::translation({200, 860}) * Transform2D::rotation_degrees(-12) *
                       Transform2D::scaling({1.2, 0.9}));
  // Centred on the local origin, so the tilt turns it about its own middle, placed at (200, 860).
  canvas.draw_rect({{-100, -40}, {200, 80}}, INK);
  canvas.draw_text({-82, 14}, "rotated ‹›", 34, WHITE);
  // Without this the text below would be tilted and scaled too.
  canvas.reset_transform();

  canvas.draw_text({420, 840}, "Two lines\nof text", 32, WHITE);
}

}  // namespace obb
