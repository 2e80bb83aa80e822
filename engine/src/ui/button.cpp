/*
 * A push button with optional icon and toggle behaviour. Pointer and key events change a few
 * flags, draw_state turns those into one state, and draw uses that state to pick the style and
 * font colour. A completed click or key press goes through activate, which emits the signals.
 * Setters that can affect the size also update the minimum size; the others only ask for a redraw.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/font.h"
#include "engine/image.h"
#include "svg_sizing.h"

namespace obb {

namespace {

// The default styles differ in colours alone, so a change of state does not shift the content.
const FlatStyle DEFAULT_NORMAL{.bg_color = {0.25, 0.25, 0.28, 1.0},
                               .border_color = {0.6, 0.6, 0.65, 1.0},
                               .border_width = 1.0,
                               .corner_radius = 4.0,
                               .content_margin = 6.0};
const FlatStyle DEFAULT_HOVER{.bg_color = {0.33, 0.33, 0.37, 1.0},
                              .border_color = {0.75, 0.75, 0.8, 1.0},
                              .border_width = 1.0,
                              .corner_radius = 4.0,
                              .content_margin = 6.0};
const FlatStyle DEFAULT_PRESSED{.bg_color = {0.16, 0.16, 0.18, 1.0},
                                .border_color = {0.6, 0.6, 0.65, 1.0},
                                .border_width = 1.0,
                                .corner_radius = 4.0,
                                .content_margin = 6.0};
const FlatStyle DEFAULT_DISABLED{.bg_color = {0.2, 0.2, 0.22, 0.6},
                                 .border_color = {0.4, 0.4, 0.42, 1.0},
                                 .border_width = 1.0,
                                 .corner_radius = 4.0,
                                 .content_margin = 6.0};
constexpr Color DISABLED_TEXT{0.6, 0.6, 0.6, 1.0};

std::size_t slot(ButtonState state) {
  return static_cast<std::size_t>(state);
}

}  // namespace

Button::Button(std::string text, std::string name)
    : Control(std::move(name)), text_(std::move(text)) {
  set_pointer_filter(PointerFilter::Stop);
  set_focus_mode(FocusMode::Click);
  // The Normal style and font colour must always be set: style() and font_color() fall back on
  // them without a check. Hover and Pressed have no font colour of their own at first and so use
  // Normal's.
  styles_[slot(ButtonState::Normal)] = DEFAULT_NORMAL;
  styles_[slot(ButtonState::Hover)] = DEFAULT_HOVER;
  styles_[slot(ButtonState::Pressed)] = DEFAULT_PRESSED;
  styles_[slot(ButtonState::Disabled)] = DEFAULT_DISABLED;
  font_colors_[slot(ButtonState::Normal)] = WHITE;
  font_colors_[slot(ButtonState::Disabled)] = DISABLED_TEXT;
}

void Button::set_text(std::string text) {
  if (text == text_)
    return;
  text_ = std::move(text);
  update_minimum_size();
  queue_redraw();
}

void Button::set_font_size(int size) {
  if (size == font_size_)
    return;
  font_size_ = size;
  update_minimum_size();
  queue_redraw();
}

void Button::set_icon(ImageRef icon) {
  if (icon == icon_)
    return;
  icon_ = std::move(icon);
  update_minimum_size();
  queue_redraw();
}

void Button::set_expand_icon(bool expand) {
  if (expand == expand_icon_)
    return;
  expand_icon_ = expand;
  update_minimum_size();
  queue_redraw();
}

const FlatStyle& Button::style(ButtonState state) const {
  const auto& own = styles_[slot(state)];
  return own ? *own : *styles_[slot(ButtonState::Normal)];
}

void Button::set_style(ButtonState state, const FlatStyle& style) {
  styles_[slot(state)] = style;
  update_minimum_size();  // margins may differ
  queue_redraw();
}

// Leaves the Focus style alone, since that is drawn on top of the others and not in their place.
void Button::set_all_styles(const FlatStyle& style) {
  for (ButtonState s :
       {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed, ButtonState::Disabled}) {
    styles_[slot(s)] = style;
  }
  update_minimum_size();
  queue_redraw();
}

Color Button::font_color(ButtonState state) const {
  const auto& own = font_colors_[slot(state)];
  return own ? *own : *font_colors_[slot(ButtonState::Normal)];
}

void Button::set_font_color(ButtonState state, Color color) {
  font_colors_[slot(state)] = color;
  queue_redraw();
}

void Button::set_disabled(bool disabled) {
  if (disabled == disabled_)
    return;
  disabled_ = disabled;
  if (disabled) {
    // Forgets a press in progress, so its release does not count as a click if the button is
    // enabled again meanwhile.
    holding_ = holding_inside_ = false;
    release_focus();
  }
  queue_redraw();
}

void Button::set_toggle_mode(bool toggle) {
  toggle_mode_ = toggle;
  if (!toggle)
    set_pressed_no_signal(false);
}

// Emits toggled but not pressed, which is kept for activation. Nothing happens outside toggle mode
// or when the state is already right, so a listener may set the same value again without a loop.
void Button::set_pressed(bool pressed_now) {
  if (!toggle_mode_ || pressed_now == toggled_on_)
    return;
  set_pressed_no_signal(pressed_now);
  toggled.emit(pressed_now);
}

void Button::set_pressed_no_signal(bool pressed_now) {
  if (!toggle_mode_ || pressed_now == toggled_on_)
    return;
  toggled_on_ = pressed_now;
  queue_redraw();
}

// The order is the priority: disabled hides everything else, and a toggled-on button looks pressed
// even under the pointer. A press dragged off the button stops looking pressed until the pointer
// returns.
ButtonState Button::draw_state() const {
  if (disabled_)
    return ButtonState::Disabled;
  if ((holding_ && holding_inside_) || toggled_on_)
    return ButtonState::Pressed;
  if (hovered_)
    return ButtonState::Hover;
  return ButtonState::Normal;
}

// The toggle state changes before any signal, so listeners see the new one, and toggled comes
// before pressed.
void Button::activate() {
  if (toggle_mode_) {
    toggled_on_ = !toggled_on_;
    queue_redraw();
    toggled.emit(toggled_on_);
  }
  pressed.emit();
}

void Button::gui_event(const InputEvent& event) {
  if (const auto* b = std::get_if<PointerButtonEvent>(&event)) {
    if (b->button != MouseButton::Left)
      return;
    // Accepted before the disabled check, so a disabled button takes left clicks too.
    accept_event();
    if (disabled_)
      return;
    if (b->pressed) {
      holding_ = true;
      holding_inside_ = true;
      queue_redraw();
      return;
    }
    // A click needs both a press that began here and a release inside. This is worked out before
    // the flags are cleared.
    const bool counts = holding_ && has_point(b->position);
    holding_ = holding_inside_ = false;
    queue_redraw();
    // Runs last, when the button is no longer held, so listeners find it in its settled state.
    if (counts)
      activate();
  } else if (const auto* m = std::get_if<PointerMotionEvent>(&event)) {
    // Acts only when the held pointer crosses the edge, which avoids a redraw for each motion.
    if (holding_ && has_point(m->position) != holding_inside_) {
      holding_inside_ = !holding_inside_;
      hovered_ = holding_inside_;  // the pointer is held here, so hover follows it here too
      queue_redraw();
    }
  } else if (const auto* k = std::get_if<KeyEvent>(&event)) {
    // Key repeats are ignored, so holding the key down activates once.
    if (!disabled_ && k->pressed && !k->echo && (k->key == "Space" || k->key == "Return")) {
      accept_event();
      activate();
    }
  }
}

// Ends the press without activating.
void Button::pointer_cancelled() {
  holding_ = holding_inside_ = false;
  queue_redraw();
}

void Button::hover_changed(bool inside) {
  hovered_ = inside;
  queue_redraw();
}

void Button::focus_changed(bool) {
  queue_redraw();
}

// Takes the largest margin of the four states, so the button keeps its size as they change. Text
// of 40x16 with margin 6 needs 52x28; a 16x16 icon adds its width and a gap of 4, giving 72x28.
Vec2 Button::minimum_size() const {
  double margin = 0.0;
  for (ButtonState s :
       {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed, ButtonState::Disabled}) {
    margin = std::max(margin, style(s).margin());
  }
  Vec2 content;
  if (!text_.empty()) {
    content = {std::ceil(text_width(text_, font_size_)), line_height(font_size_)};
  }
  // An expanding icon takes whatever room there is and so asks for none.
  if (icon_ && !expand_icon_) {
    const Vec2 icon = icon_->size();
    content = {content.x + icon.x + (text_.empty() ? 0.0 : 4.0), std::max(content.y, icon.y)};
  }
  return {content.x + 2.0 * margin, content.y + 2.0 * margin};
}

// Needs an icon to be set. Unless expanding, icon and text are centred as one block with a gap of
// 4 between them.
Rect2 Button::icon_rect(const Rect2& content, double text_w) const {
  if (expand_icon_)
    return content;
  const Vec2 natural = icon_->size();
  const double room_x = text_.empty() ? content.size.x : content.size.x - text_w - 4.0;
  // Shrinks the icon to fit but never enlarges it. A 32x32 icon beside text 40 wide in 100x16 has
  // 56 across, so height decides: factor 0.5, size 16x16, block 60, starting 20 from the left.
  const double fit =
      std::min({1.0, room_x / std::max(1.0, natural.x), content.size.y / std::max(1.0, natural.y)});
  const Vec2 s{natural.x * fit, natural.y * fit};
  const double block = text_.empty() ? s.x : s.x + 4.0 + text_w;
  const double x = content.position.x + std::floor((content.size.x - block) / 2.0);
  const double y = content.position.y + std::floor((content.size.y - s.y) / 2.0);
  return {{x, y}, s};
}

void Button::draw(Canvas& canvas) {
  const ButtonState state = draw_state();
  const FlatStyle& look = style(state);
  const Rect2 box = local_rect();
  look.draw(canvas, box);
  // Drawn over the state's own look, and only if a Focus style has been set.
  if (has_focus() && styles_[slot(ButtonState::Focus)])
    styles_[slot(ButtonState::Focus)]->draw(canvas, box);

  const Rect2 content = look.content_rect(box);
  const double text_w = text_.empty() ? 0.0 : text_width(text_, font_size_);
  double text_x = content.position.x + (content.size.x - text_w) / 2.0;
  if (icon_) {
    const Rect2 r = icon_rect(content, text_w);
    canvas.draw_texture(image_at_size(icon_, r.size), r);
    // With an expanding icon the text stays centred, on top of the image.
    if (!expand_icon_)
      text_x = r.position.x + r.size.x + 4.0;
  }
  if (!text_.empty()) {
    const double top = content.position.y + (content.size.y - line_height(font_size_)) / 2.0;
    // Text is placed by its baseline, hence the ascent added to the top, and rounded to whole
    // pixels.
    const Vec2 at{std::round(text_x), std::round(top + font_ascent(font_size_))};
    canvas.draw_text(at, text_, font_size_, font_color(state));
  }
}

}  // namespace obb
