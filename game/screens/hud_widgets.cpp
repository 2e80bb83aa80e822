// The HUD's widget operations: the level label's refresh after a solve, and the hint menu, the
// rating row, the completion widgets and the difficulty stars, forwarded to the objects that own
// them.
#include "progress/level_manager.h"
#include "screens/hud.h"

namespace obb {

// In feed mode only the label's text changes, to the feed's display name, and the stars are left
// alone. In the campaign the call goes through update_level_display, which refreshes the stars as
// well.
void Hud::update_level_completion_status() {
  if (game_manager == nullptr)
    return;
  const LevelManager* lm = game_manager->levels();
  if (lm == nullptr)
    return;
  if (lm->feed_mode)
    update_level_display_text(lm->get_feed_display_name());
  else
    update_level_display(lm->get_current_level());
}

void Hud::show_hint_menu() {
  hint_menu_.show();
}
std::string Hud::get_hint_status_text() const {
  return hint_menu_.status_text();
}
void Hud::_on_hint_type_selected(int hint_type) {
  hint_menu_.select_type(hint_type);
}
void Hud::_on_hint_menu_cancel() {
  hint_menu_.close();
}
void Hud::close_hint_menu() {
  hint_menu_.close();
}

// Reads the same is_hint_menu_open as close_top_overlay, so a name listed here is one that the
// close call can act on.
std::vector<std::string> Hud::open_overlays() const {
  if (is_hint_menu_open())
    return {"hint_menu"};
  return {};
}

// Returns true only when a menu was open and has been told to close, so the caller can tell
// whether the request was used up. It takes the same path as the menu's own cancel.
bool Hud::close_top_overlay() {
  if (!is_hint_menu_open())
    return false;
  _on_hint_menu_cancel();
  return true;
}

void Hud::show_rating_row(const std::string& level_id, int rating) {
  rating_.show(level_id, rating);
}
void Hud::hide_rating_row() {
  rating_.hide();
}
// An entry from outside the row: the rating buttons themselves call RatingRow's handler directly,
// so code added here would not run on their presses.
void Hud::_on_rating_pressed(int rating) {
  rating_._on_rating_pressed(rating);
}

void Hud::show_solved_text() {
  completion_.show_solved_text();
}
void Hud::animate_next_button_pulse() {
  completion_.animate_next_button_pulse();
}
void Hud::stop_next_button_pulse() {
  completion_.stop_next_button_pulse();
}
void Hud::update_feed_band_dot(const std::string& band) {
  completion_.update_feed_band_dot(band);
}
void Hud::show_tutorial_completion() {
  completion_.show_tutorial_completion();
}

// Also reached from update_level_display, so each change of the campaign number brings the stars
// along.
void Hud::update_difficulty_stars(int level) {
  stars_.update_difficulty_stars(level);
}
void Hud::show_difficulty_stars() {
  stars_.show_difficulty_stars();
}
void Hud::hide_difficulty_stars() {
  stars_.hide_difficulty_stars();
}

}  // namespace obb
