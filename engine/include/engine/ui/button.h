// engine/src/ui: A push button or, in toggle mode, a switch. It shows a flat style for its state, a
// centred text in the font colour of that state, and an icon: stretched over the content area
// (`set_expand_icon(true)`) or at its own size (scaled down to fit), centred; with a text too,
// the icon stands left of it. SVG icons are rasterized at the size they are drawn.
//
// States: Disabled; else Pressed while the pointer holds it down inside (or while toggled on);
// else Hover under the pointer; else Normal. Focus is drawn over the state's style while the
// button has the keyboard focus. A state without a style of its own uses the normal one; font
// colours fall back the same way.
//
// A press counts when the primary button is released over the button it went down on; then a
// toggle button flips (`toggled`) and `pressed` is emitted. Space or Return presses a focused
// button. Children of a button are its content: containers pass the pointer on and labels
// ignore it, so presses on content built of them count as presses of the button.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/draw_list.h"
#include "engine/ui/control.h"
#include "engine/ui/flat_style.h"

namespace obb {

enum class ButtonState { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3, Focus = 4 };

class Button : public Control {
 public:
  explicit Button(std::string text = "", std::string name = "Button");

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  int font_size() const { return font_size_; }
  void set_font_size(int size);
  const ImageRef& icon() const { return icon_; }
  void set_icon(ImageRef icon);  // an empty ref removes it
  bool expand_icon() const { return expand_icon_; }
  void set_expand_icon(bool expand);

  const FlatStyle& style(ButtonState state) const;
  void set_style(ButtonState state, const FlatStyle& style);
  // The same style for normal, hover, pressed and disabled.
  void set_all_styles(const FlatStyle& style);
  Color font_color(ButtonState state) const;
  void set_font_color(ButtonState state, Color color);

  bool is_disabled() const { return disabled_; }
  void set_disabled(bool disabled);
  bool is_toggle_mode() const { return toggle_mode_; }
  void set_toggle_mode(bool toggle);
  bool is_pressed() const { return toggled_on_; }  // toggled on (toggle mode)
  void set_pressed(bool pressed);                  // emits `toggled` when it changes
  void set_pressed_no_signal(bool pressed);
  bool is_hovered() const { return hovered_; }

  ButtonState draw_state() const;

  Signal<> pressed;
  Signal<bool> toggled;

  Vec2 minimum_size() const override;
  void draw(Canvas& canvas) override;
  void pointer_cancelled() override;

 protected:
  void gui_event(const InputEvent& event) override;
  void hover_changed(bool inside) override;
  void focus_changed(bool focused) override;

 private:
  void activate();
  Rect2 icon_rect(const Rect2& content, double text_width) const;

  std::string text_;
  int font_size_ = 16;
  ImageRef icon_;
  bool expand_icon_ = false;
  std::array<std::optional<FlatStyle>, 5> styles_;
  std::array<std::optional<Color>, 5> font_colors_;
  bool disabled_ = false;
  bool toggle_mode_ = false;
  bool toggled_on_ = false;
  bool holding_ = false;  // the primary button went down on it and is still down
  bool holding_inside_ = false;
  bool hovered_ = false;
};

}  // namespace obb
