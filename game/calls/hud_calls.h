// What the gameplay asks of the heads-up display. The HUD implements these; every call is skipped
// while a scene has no HUD (the title scene, the tests).
#pragma once

#include <optional>
#include <string>

namespace obb {

class HudCalls {
 public:
  virtual ~HudCalls() = default;
  // Enabled while the move history holds a snapshot.
  virtual void update_undo_button_visibility(bool has_moves) = 0;
  virtual void update_reset_button_visibility(bool has_moves) = 0;
  // The previous and next buttons for campaign level `level` (or the feed level in play).
  virtual void update_button_states(int level) = 0;
  virtual void update_level_display(int level) = 0;
  virtual void update_level_display_text(const std::string& text) = 0;
  // The sound setting as the HUD shows it; update_sound_button_icon_svg shows it.
  virtual void set_sound_enabled_shown(bool enabled) = 0;
  virtual void update_sound_button_icon_svg() = 0;
  virtual void update_gradient_button_icon(const std::string& gradient_type) = 0;
  virtual void show_solved_text() = 0;
  virtual void update_level_completion_status() = 0;
  virtual void show_rating_row(const std::string& level_id, int rating) = 0;
  virtual void hide_rating_row() = 0;
  virtual void animate_next_button_pulse() = 0;
  virtual void stop_next_button_pulse() = 0;
  // The tutorial look: the label "Tutorial", the previous and next buttons and the star row
  // hidden; false restores the ordinary look.
  virtual void set_tutorial_mode(bool enabled) = 0;
  // The difficulty band's dot above the level label; "" hides it.
  virtual void update_feed_band_dot(const std::string& band) = 0;
  // The tutorial's closing text.
  virtual void show_tutorial_completion() = 0;
  // Places the bars around the board after a fit, at the end of the frame.
  virtual void _update_layout() = 0;
  // Places the bars around the board now.
  virtual void update_relative_positions() = 0;
  // The lower edge of the top bar (the level label's row); nullopt without one.
  virtual std::optional<double> top_bar_edge() const = 0;
};

}  // namespace obb
