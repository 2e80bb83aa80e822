// engine/src/demo: the engine's own scene, shown until the game provides its scenes: every drawing
// primitive, text with the glyphs the game needs, a looping tween, and a row of UI controls.
#pragma once

#include "engine/canvas_item.h"

namespace obb {

class DemoScene : public CanvasItem {
 public:
  DemoScene();

  void ready() override;
  void draw(Canvas& canvas) override;
  bool unhandled_input(const InputEvent& event) override;
};

}  // namespace obb
