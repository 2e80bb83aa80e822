// engine/src/core: the recorder a CanvasItem draws with in draw(): each call appends one command to
// the item's draw list, in the item's own frame (or the frame of the last set_transform).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/draw_list.h"

namespace obb {

class Canvas {
 public:
  explicit Canvas(DrawList& list) : list_(list) {}

  void draw_rect(const Rect2& rect, const Color& color, bool filled = true, double width = 1.0);
  void draw_polygon(std::vector<Vec2> points, const Color& color);
  void draw_quad(const std::array<Vec2, 4>& points, const std::array<Color, 4>& colors);
  void draw_line(Vec2 from, Vec2 to, const Color& color, double width = 1.0);
  void draw_circle(Vec2 center, double radius, const Color& color);
  // `position` is the left end of the first line's baseline.
  void draw_text(Vec2 position, std::string text, int font_size, const Color& color);
  void draw_texture(ImageRef image, const Rect2& rect, const Color& modulate = {1, 1, 1, 1});
  // Applies to the commands that follow (relative to the item's frame, not composed).
  void set_transform(const Transform2D& transform);
  void reset_transform() { set_transform(Transform2D{}); }
  // Room for `more` commands beyond those recorded so far, for a caller that knows how many it
  // is about to record: the list then grows once instead of by doubling.
  void reserve(std::size_t more) { list_.commands.reserve(list_.commands.size() + more); }

  const DrawList& list() const { return list_; }

 private:
  DrawList& list_;
};

}  // namespace obb
