/*
 * Dresses a level select button in two separate steps: one of the two style functions sets its
 * tiles, font and opacity for the button's states, and setup_button_content fills it with labels.
 * Neither step touches the disabled flag or the press handler, which stay with the caller. Both
 * can be run again on the same button, since styles are overwritten and old content is removed
 * first. The caller has to pick the style that agrees with the unlocked flag it gives for the
 * content.
 */
#include "screens/level_button_look.h"

#include <string>

#include "engine/ui/box_container.h"
#include "engine/ui/label.h"

namespace obb {

namespace {
constexpr Color LIGHT_GREY{211.0 / 255.0, 211.0 / 255.0, 211.0 / 255.0, 1.0};
constexpr const char* CONTENT_NAME = "Content";

FlatStyle tile(Color bg, Color border) {
  return FlatStyle{.bg_color = bg, .border_color = border, .border_width = 2, .corner_radius = 8};
}

// The row owns the label; the returned pointer is only for further set-up.
Label* add_label(Control& row, const std::string& text, int size, Color color,
                 const std::string& name) {
  auto* label = row.emplace_child<Label>(text, name);
  label->set_font_size(size);
  label->set_font_color(color);
  label->set_centered();
  return label;
}
}  // namespace

void style_level_button(Button& button) {
  const FlatStyle normal = tile({0.3, 0.3, 0.3, 0.8}, WHITE);
  button.set_style(ButtonState::Normal, normal);
  button.set_style(ButtonState::Hover, tile({0.4, 0.4, 0.4, 0.9}, WHITE));
  button.set_style(ButtonState::Pressed, tile({0.2, 0.2, 0.2, 0.9}, WHITE));
  // Disabled shares the normal tile, so a button in this style does not look different when
  // disabled; the locked look comes from style_locked_level_button.
  button.set_style(ButtonState::Disabled, normal);
  button.set_font_color(ButtonState::Normal, WHITE);
  button.set_font_color(ButtonState::Hover, WHITE);
  button.set_font_color(ButtonState::Pressed, LIGHT_GREY);
  button.set_font_color(ButtonState::Disabled, WHITE);
  button.set_font_size(24);
  button.set_opacity(1.0);
}

void style_locked_level_button(Button& button) {
  // The fill has zero alpha, so only the grey border shows, and it is the same in every state: a
  // locked button gives no hover or press response.
  button.set_all_styles(tile({0.0, 0.0, 0.0, 0.0}, LEVEL_LOCKED_GREY));
  for (ButtonState state :
       {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed, ButtonState::Disabled})
    button.set_font_color(state, LEVEL_LOCKED_GREY);
  button.set_font_size(24);
  button.set_opacity(1.0);
}

void setup_button_content(Button& button, int level, bool unlocked, bool completed) {
  // Only labels and containers that nobody else refers to: they can go at once.
  while (Node* old = button.find_child(CONTENT_NAME))
    button.remove_child(old);
  // With the old column gone, repeated calls leave one column under this name and not a stack of
  // them.
  auto* column = button.emplace_child<VBoxContainer>(CONTENT_NAME);
  column->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  column->set_separation(5);
  column->set_alignment(BoxAlignment::Center);
  // The column covers the whole button, so it has to pass the pointer on or it would take the
  // presses.
  column->set_pointer_filter(PointerFilter::Pass);
  auto* row = column->emplace_child<HBoxContainer>("Row");
  row->set_separation(4);
  row->set_alignment(BoxAlignment::Center);
  row->set_h_size_flags(SIZE_FILL);
  // The number takes its colour from unlocked while the check mark depends on completed alone, so
  // the two flags are handled independently.
  add_label(*row, std::to_string(level), 32, unlocked ? WHITE : LEVEL_LOCKED_GREY, "Number");
  if (completed)
    add_label(*row, "\u2713", 28, WHITE, "Check");
}

}  // namespace obb
