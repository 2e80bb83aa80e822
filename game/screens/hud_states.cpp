// The HUD's states: which buttons are enabled and greyed, the level label and its tutorial look,
// and the player's cycle of background types.
#include <array>
#include <string>

#include "board/grid.h"
#include "engine/image.h"
#include "engine/ui/label.h"
#include "progress/level_manager.h"
#include "screens/hud.h"
#include "screens/hud_looks.h"

namespace obb {

namespace {
// Order matters: cycle_gradient_type steps through these by index and wraps from the last entry to
// the first. The strings are compared with the board's gradient_type and handed back to the
// controller, so they must match the names used there.
constexpr std::array<const char*, 3> GRADIENT_CYCLE{"background", "mesh", "solid"};
}  // namespace

// A missing icon is tolerated: the button still changes between enabled and disabled but keeps the
// icon it had.
void Hud::show_enabled(Button& button, const ButtonIcons& icons, bool enabled) {
  button.set_disabled(!enabled);
  const ImageRef& icon = enabled ? icons.normal : icons.greyed;
  if (icon != nullptr)
    button.set_icon(icon);
}

void Hud::update_button_states(int level) {
  if (game_manager == nullptr)
    return;
  const LevelManager* lm = game_manager->levels();
  if (lm == nullptr)
    return;
  const Campaign campaign = lm->campaign();
  // In feed mode both arrows are enabled whatever the level; in the campaign each depends on what
  // the campaign says about its neighbour. The buttons are shown before they are greyed, so an
  // arrow with nowhere to go stays visible but disabled.
  if (Button* prev = prev_button()) {
    prev->show();
    hud_looks::set_transparent_all(*prev);
    show_enabled(*prev, prev_icons_, lm->feed_mode || campaign.previous_level(level).has_value());
  }
  if (Button* next = next_button()) {
    next->show();
    hud_looks::set_transparent_all(*next);
    show_enabled(*next, next_icons_, lm->feed_mode || campaign.next_shown_open(level));
  }
}

// With moves the icon is loaded afresh; without, the remembered greyed icon shows.
void Hud::show_history_button(Button* b, const char* icon_path, const ButtonIcons& icons,
                              bool has_moves) {
  if (b == nullptr)
    return;
  hud_looks::set_transparent_all(*b);
  b->show();
  b->set_disabled(!has_moves);
  if (has_moves) {
    // If loading fails the button is enabled all the same and keeps its present icon.
    if (ImageRef icon = load_image(icon_path))
      b->set_icon(std::move(icon));
  } else if (icons.greyed != nullptr) {
    b->set_icon(icons.greyed);
  }
}

void Hud::update_undo_button_visibility(bool has_moves) {
  show_history_button(undo_button(), "icons/nav_undo.svg", undo_icons_, has_moves);
}

void Hud::update_reset_button_visibility(bool has_moves) {
  show_history_button(reset_button(), "icons/nav_reset.svg", reset_icons_, has_moves);
}

// Keeps the number and the stars in step; use update_level_display_text alone when the text is not
// a campaign level.
void Hud::update_level_display(int level) {
  update_level_display_text(std::to_string(level));
  update_difficulty_stars(level);
}

void Hud::update_level_display_text(const std::string& text) {
  Label* label = level_label();
  if (label == nullptr)
    return;
  label->set_text(text);
  label->show();
  label->set_font_color(WHITE);
}

// Switching on hides both arrows and the stars and returns early. Switching off puts back the
// level number, its stars and the arrows' visibility, but not whether the arrows are enabled: that
// is the job of update_button_states.
void Hud::set_tutorial_mode(bool enabled) {
  if (enabled) {
    if (Label* label = level_label()) {
      label->set_text("Tutorial");
      label->show();
      label->set_font_color(WHITE);
    }
    for (Button* b : {prev_button(), next_button()}) {
      if (b != nullptr)
        b->hide();
    }
    hide_difficulty_stars();
    return;
  }
  if (game_manager != nullptr) {
    if (const LevelManager* lm = game_manager->levels())
      update_level_display(lm->get_current_level());
  }
  for (Button* b : {prev_button(), next_button()}) {
    if (b != nullptr)
      b->show();
  }
}

void Hud::cycle_gradient_type() {
  const Grid* board = game_manager != nullptr ? game_manager->board() : nullptr;
  if (board == nullptr)
    return;
  // Starting at -1 makes an unknown type land on index 0. Otherwise "background" at 0 gives 1,
  // "mesh", and "solid" at 2 gives 3 % 3 = 0, "background" again.
  int position = -1;  // a type outside the cycle starts it again
  for (std::size_t i = 0; i < GRADIENT_CYCLE.size(); ++i) {
    if (board->gradient_type == GRADIENT_CYCLE[i])
      position = static_cast<int>(i);
  }
  const std::string next =
      GRADIENT_CYCLE[static_cast<std::size_t>(position + 1) % GRADIENT_CYCLE.size()];
  game_manager->set_gradient_type(next);
  update_gradient_button_icon(next);
}

}  // namespace obb
