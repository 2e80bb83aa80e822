#include "engine/logical_view.h"

#include <algorithm>

namespace obb {

LogicalView LogicalView::fit(int drawable_w, int drawable_h, int window_w, int window_h) {
  LogicalView view;
  if (drawable_w <= 0 || drawable_h <= 0) {
    return view;  // a minimised window: keep the default view rather than divide by zero
  }
  const double w = drawable_w;
  const double h = drawable_h;
  // Taller than 9:16 grows the view downwards; wider keeps 1280 and adds side bars. The height
  // is a whole number of game pixels so that layouts computed from it do not drift.
  const double height = std::max(MIN_HEIGHT, round_half_away(WIDTH * h / w));
  view.size_ = {WIDTH, height};
  view.scale_ = std::min(w / WIDTH, h / height);
  const Vec2 shown = view.size_ * view.scale_;
  view.viewport_ = {{(w - shown.x) / 2.0, (h - shown.y) / 2.0}, shown};
  if (window_w > 0 && window_h > 0) {
    view.pixels_per_point_ = {w / window_w, h / window_h};
  }
  return view;
}

Transform2D LogicalView::to_window_transform() const {
  return {scale_, 0.0, 0.0, scale_, viewport_.position.x, viewport_.position.y};
}

Vec2 LogicalView::to_game(Vec2 window_point) const {
  const Vec2 pixels{window_point.x * pixels_per_point_.x, window_point.y * pixels_per_point_.y};
  return (pixels - viewport_.position) / scale_;
}

Vec2 LogicalView::to_window(Vec2 game_point) const {
  const Vec2 pixels = game_point * scale_ + viewport_.position;
  return {pixels.x / pixels_per_point_.x, pixels.y / pixels_per_point_.y};
}

}  // namespace obb
