// The HUD's icons. Every button shows only its icon; an icon that cannot be loaded gives the
// button's text form where it has one, and a greyed icon that cannot be loaded leaves the current
// icon in place while the button is disabled.
#include <string>

#include "engine/console.h"
#include "screens/hud.h"
#include "screens/hud_looks.h"

namespace obb {

namespace {

// Every other type the board takes ("linear", "diagonal", or one it does not know) draws a
// gradient too, and shows the icon of "background".
const char* gradient_icon_path(const std::string& gradient_type) {
  if (gradient_type == "mesh")
    return "icons/mesh_gradient.svg";
  if (gradient_type == "solid")
    return "icons/solid_color.svg";
  return "icons/linear_gradient.svg";
}

}  // namespace

void Hud::initialize_icons() {
  setup_button_icons();
  if (Button* b = gradient_button())
    hud_looks::set_transparent(*b);
  update_sound_button_icon_svg();
  if (Button* menu = menu_button.get()) {
    if (ImageRef icon = load_image("icons/nav_menu.svg")) {
      menu->set_icon(std::move(icon));
      menu->set_text("");
    } else {
      menu->set_text("MENU");
    }
    hud_looks::set_transparent(*menu);
  }
}

void Hud::setup_button_icons() {
  const ImageRef prev = load_image("icons/nav_prev.svg");
  const ImageRef next = load_image("icons/nav_next.svg");
  const ImageRef undo = load_image("icons/nav_undo.svg");
  const ImageRef reset = load_image("icons/nav_reset.svg");
  const ImageRef prev_gray = load_image("icons/nav_prev_gray.svg");
  const ImageRef next_gray = load_image("icons/nav_next_gray.svg");
  const ImageRef undo_gray = load_image("icons/nav_undo_gray.svg");
  const ImageRef reset_gray = load_image("icons/nav_reset_gray.svg");

  // Hidden until the first update_button_states.
  const auto setup_nav = [](Button* button, const ImageRef& icon, const ImageRef& greyed,
                            ButtonIcons& remembered) {
    if (button == nullptr || icon == nullptr)
      return;
    button->hide();
    button->set_text("");
    hud_looks::set_transparent_all(*button);
    remembered.normal = icon;
    if (greyed != nullptr)
      remembered.greyed = greyed;
  };
  setup_nav(prev_button(), prev, prev_gray, prev_icons_);
  setup_nav(next_button(), next, next_gray, next_icons_);

  if (Button* b = reset_button(); b != nullptr && reset != nullptr) {
    b->set_icon(reset_gray != nullptr ? reset_gray : reset);
    b->set_text("");
    hud_looks::set_transparent_all(*b);
    reset_icons_ = {reset, reset_gray};
    b->set_disabled(true);
  }
  if (Button* b = undo_button(); b != nullptr && undo != nullptr) {
    b->set_icon(undo);
    b->set_text("");
    hud_looks::set_transparent(*b);
    undo_icons_ = {undo, undo_gray};
  } else {
    console::print("ERROR: Undo button or icon is null!");
  }
}

void Hud::update_sound_button_icon() {
  if (Button* b = sound_button())
    b->set_text(sound_enabled ? "SOUND" : "MUTE");
}

void Hud::update_sound_button_icon_svg() {
  Button* b = sound_button();
  if (b == nullptr)
    return;
  if (ImageRef icon = load_image(sound_enabled ? "icons/sound_on.svg" : "icons/sound_off.svg")) {
    b->set_icon(std::move(icon));
    b->set_text("");
  } else {
    b->set_icon(nullptr);
    update_sound_button_icon();
  }
  hud_looks::set_transparent(*b);
}

void Hud::update_gradient_button_icon(const std::string& gradient_type) {
  Button* b = gradient_button();
  if (b == nullptr)
    return;
  if (ImageRef icon = load_image(gradient_icon_path(gradient_type)))
    b->set_icon(std::move(icon));
  b->set_text("");
}

}  // namespace obb
