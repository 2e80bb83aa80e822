// engine/src/sdl: the logical view is "the screen" of the game: 720 game pixels wide, as tall as
// the window's aspect makes it, but never wider than 9:16, so a wider window shows it between side
// bars.
#pragma once

#include "engine/draw_list.h"

namespace obb {

class LogicalView {
 public:
  static constexpr double WIDTH = 720.0;
  static constexpr double MIN_HEIGHT = 1280.0;  // 720 * 16 / 9

  // `drawable_w` x `drawable_h` are the window's pixels; `window_w` x `window_h` the size the
  // window system reports events in (smaller than the pixels on high-DPI screens).
  static LogicalView fit(int drawable_w, int drawable_h, int window_w, int window_h);
  static LogicalView fit(int w, int h) { return fit(w, h, w, h); }

  // Game pixels: (720, height).
  Vec2 size() const { return size_; }
  // Where the view lands in the window's pixels; the rest of the window is bars.
  Rect2 viewport() const { return viewport_; }
  // Window pixels per game pixel.
  double scale() const { return scale_; }
  // Game pixels -> window pixels.
  Transform2D to_window_transform() const;

  // Window (event) coordinates -> game pixels, and back.
  Vec2 to_game(Vec2 window_point) const;
  Vec2 to_window(Vec2 game_point) const;

 private:
  Vec2 size_{WIDTH, MIN_HEIGHT};
  Rect2 viewport_{{0.0, 0.0}, {WIDTH, MIN_HEIGHT}};
  double scale_ = 1.0;
  Vec2 pixels_per_point_{1.0, 1.0};
};

}  // namespace obb
