// engine/src/ui: A text label. Lines end at '\n'; with word wrapping on, lines also break between
// words to fit the label's width (a word longer than a line is split). The block of lines is
// aligned in the label's rectangle horizontally and vertically; a shadow, when its colour is not
// transparent, is drawn first, moved by `shadow_offset`.
//
// Minimum size: the text's width and height; a wrapping label needs no width and is as tall as
// its lines at its current width. An empty label is one line tall.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace obb {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Control {
 public:
  explicit Label(std::string text = "", std::string name = "Label");

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  int font_size() const { return font_size_; }
  void set_font_size(int size);
  Color font_color() const { return color_; }
  void set_font_color(Color color);
  HAlign h_align() const { return h_align_; }
  void set_h_align(HAlign align);
  VAlign v_align() const { return v_align_; }
  void set_v_align(VAlign align);
  // Both alignments at once: the usual "centred" label.
  void set_centered();
  bool word_wrap() const { return wrap_; }
  void set_word_wrap(bool wrap);
  Color shadow_color() const { return shadow_color_; }
  Vec2 shadow_offset() const { return shadow_offset_; }
  void set_shadow(Color color, Vec2 offset);

  // The lines as drawn at the current width.
  std::vector<std::string> lines() const;

  Vec2 minimum_size() const override;
  void draw(Canvas& canvas) override;

 protected:
  void size_changed() override;

 private:
  void text_changed();

  std::string text_;
  int font_size_ = 16;
  Color color_{1.0, 1.0, 1.0, 1.0};
  HAlign h_align_ = HAlign::Left;
  VAlign v_align_ = VAlign::Top;
  bool wrap_ = false;
  Color shadow_color_{0.0, 0.0, 0.0, 0.0};
  Vec2 shadow_offset_{1.0, 1.0};
};

}  // namespace obb
