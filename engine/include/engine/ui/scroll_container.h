// engine/src/ui: A vertical scroll area around one content child (its first visible Control child).
// The content is as wide as the area (never scrolls sideways) and at least as tall; the part
// outside the area is clipped. It scrolls by wheel steps and by dragging the pointer (a drag
// that starts on a button inside takes the press away from the button), and only as far as the
// content reaches. The scroll bar on the right takes `scroll_bar_width()` pixels from the
// content while there is something to scroll; a width of 0 or a transparent colour hides it.
#pragma once

#include <string>

#include "engine/ui/container.h"

namespace obb {

class ScrollContainer : public Container {
 public:
  static constexpr double DRAG_THRESHOLD = 8.0;  // pixels the pointer moves before a drag scrolls
  static constexpr double WHEEL_STEP = 60.0;     // pixels per wheel step

  explicit ScrollContainer(std::string name = "ScrollContainer");

  double scroll_vertical() const { return scroll_; }
  // Clamped to 0..max_scroll(); asked for before the content is laid out (right after
  // building), it applies as far as the content then reaches.
  void set_scroll_vertical(double pixels);
  double max_scroll() const;
  bool can_scroll() const { return max_scroll() > 0.0; }

  double scroll_bar_width() const { return bar_width_; }
  void set_scroll_bar_width(double pixels);
  Color scroll_bar_color() const { return bar_color_; }
  void set_scroll_bar_color(Color color);

  // The content's minimum width (plus the bar); no minimum height.
  Vec2 minimum_size() const override;
  void draw(Canvas& canvas) override;

 protected:
  void gui_event(const InputEvent& event) override;
  void layout_children() override;

 private:
  Control* content() const;
  void place_content();
  bool bar_shown() const;

  double scroll_ = 0.0;
  double wanted_scroll_ = 0.0;
  double content_height_ = 0.0;
  double bar_width_ = 8.0;
  Color bar_color_{1.0, 1.0, 1.0, 0.35};
};

}  // namespace obb
