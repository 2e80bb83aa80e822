/*
 * Builds the calendar's panel styles and marks. The four button states share one shape and differ
 * only in their colours, and a mark is either a text label or a small rounded panel.
 */
#include "feed/feed_styles.h"

#include <cmath>

#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace obb::feed {

FlatStyle flat_style(Color background, Color border, double border_width) {
  return FlatStyle{.bg_color = background,
                   .border_color = border,
                   .border_width = border_width,
                   .corner_radius = 8.0};
}

void style_row_button(Button& button) {
  button.set_style(ButtonState::Normal, flat_style({0.3, 0.3, 0.3, 0.8}, WHITE, 2.0));
  button.set_style(ButtonState::Hover, flat_style({0.4, 0.4, 0.4, 0.9}, WHITE, 2.0));
  button.set_style(ButtonState::Pressed, flat_style({0.2, 0.2, 0.2, 0.9}, WHITE, 2.0));
  // Disabled differs from Pressed by a fainter background and a grey border in place of the white
  // one.
  button.set_style(ButtonState::Disabled,
                   flat_style({0.2, 0.2, 0.2, 0.5}, {0.5, 0.5, 0.5, 1.0}, 2.0));
}

std::unique_ptr<Control> create_mark(Color color, bool solved, double dot_size,
                                     int check_font_size) {
  if (solved) {
    auto check = std::make_unique<Label>("\u2713", "Mark");
    check->set_font_size(check_font_size);
    check->set_font_color(color);
    check->set_centered();
    return check;
  }
  // Half the size as corner radius rounds a square panel into a circle: size 12 gives 6, and an
  // odd 9 is rounded down to 4.
  const double radius = std::floor(dot_size / 2.0);
  auto dot = std::make_unique<Panel>(FlatStyle{.bg_color = color, .corner_radius = radius}, "Mark");
  dot->set_custom_minimum_size({dot_size, dot_size});
  // Shrinking on both axes keeps a container from stretching the dot out of its round shape.
  dot->set_h_size_flags(SIZE_SHRINK_CENTER);
  dot->set_v_size_flags(SIZE_SHRINK_CENTER);
  dot->set_pointer_filter(PointerFilter::Ignore);
  return dot;
}

}  // namespace obb::feed
