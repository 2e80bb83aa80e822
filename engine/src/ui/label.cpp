/*
 * Draws text broken into lines and aligned inside the control's rectangle. Setters that change how
 * much room the text needs go through text_changed(), which renews the minimum size as well as the
 * picture, while colour and alignment only queue a redraw. minimum_size() and draw() both take
 * their lines from lines(), so the measured height and the drawn block agree.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/font.h"
#include "engine/text_wrap.h"

namespace obb {

Label::Label(std::string text, std::string name)
    : Control(std::move(name)), text_(std::move(text)) {
  set_pointer_filter(PointerFilter::Ignore);
}

void Label::text_changed() {
  update_minimum_size();
  queue_redraw();
}

void Label::set_text(std::string text) {
  if (text == text_)
    return;
  text_ = std::move(text);
  text_changed();
}

void Label::set_font_size(int size) {
  if (size == font_size_)
    return;
  font_size_ = size;
  text_changed();
}

void Label::set_font_color(Color color) {
  if (color == color_)
    return;
  color_ = color;
  queue_redraw();
}

void Label::set_h_align(HAlign align) {
  h_align_ = align;
  queue_redraw();
}

void Label::set_v_align(VAlign align) {
  v_align_ = align;
  queue_redraw();
}

void Label::set_centered() {
  set_h_align(HAlign::Center);
  set_v_align(VAlign::Center);
}

void Label::set_word_wrap(bool wrap) {
  if (wrap == wrap_)
    return;
  wrap_ = wrap;
  text_changed();
}

void Label::set_shadow(Color color, Vec2 offset) {
  shadow_color_ = color;
  shadow_offset_ = offset;
  queue_redraw();
}

std::vector<std::string> Label::lines() const {
  // A wrapping label that has no width yet breaks nowhere rather than after every character.
  const double width = wrap_ && size().x > 0.0 ? size().x : 0.0;
  return wrap_text(text_, font_size_, width);
}

Vec2 Label::minimum_size() const {
  const std::vector<std::string> all = lines();
  const double height = line_height(font_size_) * static_cast<double>(all.size());
  // A wrapping label asks for no width, so a parent may make it narrower than its text; only the
  // height for the current width is reported.
  if (wrap_)
    return {0.0, height};
  double width = 0.0;
  for (const std::string& line : all)
    width = std::max(width, text_width(line, font_size_));
  return {std::ceil(width), height};
}

void Label::size_changed() {
  if (wrap_)
    update_minimum_size();  // the height follows the width
}

void Label::draw(Canvas& canvas) {
  if (text_.empty())
    return;
  const std::vector<std::string> all = lines();
  const double step = line_height(font_size_);
  const double block = step * static_cast<double>(all.size());
  double top = 0.0;
  if (v_align_ == VAlign::Center) {
    // A block taller than the control sticks out equally at both ends: height 20 and block 30 give
    // -5.
    top = (size().y - block) / 2.0;
  } else if (v_align_ == VAlign::Bottom) {
    top = size().y - block;
  }
  const double ascent = font_ascent(font_size_);
  const bool shadow = shadow_color_.a > 0.0;
  // Pass 0 draws the shadow of every line and pass 1 the text, so no shadow falls over a
  // neighbouring line's glyphs.
  for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
    const Vec2 shift = pass == 0 ? shadow_offset_ : Vec2{};
    const Color color = pass == 0 ? shadow_color_ : color_;
    for (std::size_t i = 0; i < all.size(); ++i) {
      // An empty line draws nothing but still counts in i, which keeps its gap.
      if (all[i].empty())
        continue;
      const double width = text_width(all[i], font_size_);
      double x = 0.0;
      if (h_align_ == HAlign::Center) {
        x = (size().x - width) / 2.0;
      } else if (h_align_ == HAlign::Right) {
        x = size().x - width;
      }
      // Whole pixels keep glyphs sharp.
      const Vec2 at{std::round(x) + shift.x,
                    std::round(top + step * static_cast<double>(i) + ascent) + shift.y};
      canvas.draw_text(at, all[i], font_size_, color);
    }
  }
}

}  // namespace obb
