/*
 * Builds a menu button with all its states styled and hands it over unattached, leaving the caller
 * to add it to a container, connect its press and override the size where needed.
 */
#include "screens/menu_look.h"

namespace obb {

namespace {
// Fixes border width and corner radius for all states, so a change of state alters only colours
// and the button does not change shape.
FlatStyle menu_style(Color bg, Color border = WHITE) {
  return FlatStyle{.bg_color = bg, .border_color = border, .border_width = 2, .corner_radius = 10};
}
}  // namespace

std::unique_ptr<Button> create_menu_button(const std::string& text, const std::string& name) {
  auto button = std::make_unique<Button>(text, name);
  // The width of 0 sets no minimum of its own; SIZE_FILL lets the column decide it.
  button->set_custom_minimum_size({0, 110});
  button->set_h_size_flags(SIZE_FILL);
  button->set_focus_mode(FocusMode::None);
  button->set_style(ButtonState::Normal, menu_style({0.3, 0.3, 0.3, 0.8}));
  button->set_style(ButtonState::Hover, menu_style({0.4, 0.4, 0.4, 0.9}));
  button->set_style(ButtonState::Pressed, menu_style({0.2, 0.2, 0.2, 0.9}));
  // A disabled entry keeps the menu's shape, faded, so it reads as "not yet".
  button->set_style(ButtonState::Disabled, menu_style({0.3, 0.3, 0.3, 0.35}, {1.0, 1.0, 1.0, 0.3}));
  button->set_font_color(ButtonState::Normal, WHITE);
  button->set_font_color(ButtonState::Hover, WHITE);
  button->set_font_color(ButtonState::Pressed, MENU_LIGHT_GREY);
  button->set_font_color(ButtonState::Disabled, {1.0, 1.0, 1.0, 0.35});
  button->set_font_size(40);
  return button;
}

}  // namespace obb
